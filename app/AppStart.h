#pragma once

#include "app/DesktopServices.h"
#include "app/Language.h"
#include "platform/Association.h"

#include <QApplication>

#include <memory>

// The start the program and its screenshot tool share, so that the pictures show the windows as a user sees them.

// Names the application, sets the window font and installs the translations of the user's language, which it
// returns.
UiLanguage StartApplication(QApplication& app);

// The current user's desktop as the main window receives it: the file association, the key tree, the help file
// in the language.
class UserDesktop
{
public:
    explicit UserDesktop(UiLanguage language);
    UserDesktop(const UserDesktop&) = delete;
    UserDesktop& operator=(const UserDesktop&) = delete;

    const DesktopServices& Services() const { return m_services; }

private:
    std::unique_ptr<Association> m_association;
    DesktopServices m_services;
};
