; Sorvat's installer for Windows: per user, without administrator rights, into %LOCALAPPDATA%\Programs\Sorvat.
; Its uninstaller removes every file and key that the installer or the programs wrote, and nothing of the user's:
; settings documents and batch files stay wherever the user put them.
;   makensis -DVERSION=1.32 -DBUILD=<build folder> -DSOURCE=<source folder> -DOUTFILE=<setup.exe> sorvat.nsi
; Both run silently with /S.
; A 64-bit installer for 64-bit programs, Unicode by its nature.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvat"
!define CLASSES "Software\Classes"
!define SHCNE_ASSOCCHANGED 0x08000000

Name "Sorvat ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Sorvat"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Sorvat ${VERSION}"

!include "MUI2.nsh"
!define MUI_ICON "${SOURCE}/resources/windows/sorvat.ico"
!define MUI_UNICON "${SOURCE}/resources/windows/sorvat.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\sorvat.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the default; Windows' own language chooses between them.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "Sorvat"
VIAddVersionKey /LANG=${LANG_JAPANESE} "CompanyName" "TarVix"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "Sorvat ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "MIT License"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Sorvat"
    SetOutPath "$INSTDIR"
    File "${BUILD}/sorvat.exe"
    File "${BUILD}/sorvatgen.exe"
    File "${BUILD}/sorvat-host.exe"
    File "${BUILD}/sorvicon.dll"
    File "${BUILD}/sorvat.HLP"
    File "${BUILD}/sorvat_en.HLP"
    File "${BUILD}/org.sorvat.host.chromium.json"
    File "${BUILD}/org.sorvat.host.firefox.json"
    File "${SOURCE}/LICENSE"
    File "${SOURCE}/resources/data/NOTICES.txt"
    File "${SOURCE}/resources/windows/THIRD-PARTY.txt"
    File "${BUILD}/licences/*.txt"
    ; The browser extension, for loading in a browser's developer mode until the stores carry it.
    SetOutPath "$INSTDIR\extension"
    File /r "${BUILD}/webext/chromium"
    File /r "${BUILD}/webext/firefox"
    SetOutPath "$INSTDIR"

    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Sorvat.lnk" "$INSTDIR\sorvat.exe"
    ; The browsers find the host through their keys under HKEY_CURRENT_USER, which the host writes itself.
    ExecWait '"$INSTDIR\sorvat-host.exe" --register'

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Sorvat"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "TarVix"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\sorvat.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ExecWait '"$INSTDIR\sorvat-host.exe" --unregister'

    ; The association, when the window set it: the extension's key only while it still names Sorvat's type.
    ReadRegStr $0 HKCU "${CLASSES}\.SvT" ""
    StrCmp $0 "Sorvat_Config_File" 0 +2
        DeleteRegKey HKCU "${CLASSES}\.SvT"
    DeleteRegKey HKCU "${CLASSES}\Sorvat_Config_File"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
    ; The program's key, and the vendor key when no other program of the vendor keeps a key in it.
    DeleteRegKey HKCU "Software\TarVix\Sorvat"
    DeleteRegKey /ifempty HKCU "Software\TarVix"

    Delete "$INSTDIR\sorvat.exe"
    Delete "$INSTDIR\sorvatgen.exe"
    Delete "$INSTDIR\sorvat-host.exe"
    Delete "$INSTDIR\sorvicon.dll"
    Delete "$INSTDIR\sorvat.HLP"
    Delete "$INSTDIR\sorvat_en.HLP"
    Delete "$INSTDIR\org.sorvat.host.chromium.json"
    Delete "$INSTDIR\org.sorvat.host.firefox.json"
    Delete "$INSTDIR\LICENSE"
    Delete "$INSTDIR\NOTICES.txt"
    Delete "$INSTDIR\THIRD-PARTY.txt"
    Delete "$INSTDIR\libsodium-copyright.txt"
    Delete "$INSTDIR\libxcrypt-copyright.txt"
    Delete "$INSTDIR\qt6-base-copyright.txt"
    RMDir /r "$INSTDIR\extension"
    ; The window's preferences: beside it, or in the user's roaming folder when its folder could not be written.
    Delete "$INSTDIR\sorvat.INI"
    Delete "$APPDATA\Sorvat\sorvat.INI"
    RMDir "$APPDATA\Sorvat"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\Sorvat.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
