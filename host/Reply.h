#pragma once

#include "host/HostFailure.h"
#include "host/RulesChoice.h"

#include <cstddef>
#include <string>
#include <string_view>

// The host's answers: one JSON object per message, with the protocol's version, "ok", and the action's data or an
// error code with its English message.

inline constexpr int ProtocolVersion = 1;

// A reply's text. A reply may hold a password, so its memory is wiped when the reply goes.
class ReplyText
{
public:
    explicit ReplyText(std::string text) : m_text(std::move(text)) {}
    ~ReplyText();
    ReplyText(ReplyText&& other) noexcept : m_text(std::move(other.m_text)) { other.m_text.clear(); }
    ReplyText& operator=(ReplyText&&) = delete;
    ReplyText(const ReplyText&) = delete;
    ReplyText& operator=(const ReplyText&) = delete;

    std::string_view Text() const { return m_text; }

private:
    std::string m_text;
};

struct GeneratedPassword
{
    std::string_view Password;
    std::size_t Bits = 0; // the strength's lower bound, rounded down
    RulesOrigin Origin = RulesOrigin::Default;
    std::string_view Domain; // the database's key; Site only
};

ReplyText SuccessReply(const GeneratedPassword& generated);
ReplyText FailureReply(const HostFailure& failure);
