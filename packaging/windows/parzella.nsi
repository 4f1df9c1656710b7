; The game's installer: a per-user install that needs no administrator, a Start menu entry and an
; uninstaller in Apps & features. Built by packaging/windows/CMakeLists.txt, which passes
;   PARZELLA_EXE PARZELLA_README PARZELLA_ICON OUTFILE VERSION VERSION4 PUBLISHER HOMEPAGE
; as -D definitions (makensis -INPUTCHARSET UTF8).
;
; Uninstalling asks whether the settings and best scores go too (they are the player's, so "No" is
; the default). A silent uninstall (/S) keeps them unless /REMOVESETTINGS is given.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Parzella"
!define SETTINGS_KEY "Software\Zerebrix\Parzella\V2"

Name "Parzella"
Caption "Parzella ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Parzella"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Parzella ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Parzella"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Parzella Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!ifdef PARZELLA_ICON
  !define MUI_ICON "${PARZELLA_ICON}"
  !define MUI_UNICON "${PARZELLA_ICON}"
!endif
!define MUI_ABORTWARNING
; No welcome or finish page: their side pictures would not be the game's own art.

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Installer and uninstaller speak the system's language when it is German, else English (the first).
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString RemoveSettings ${LANG_ENGLISH} "Also remove Parzella's settings and best scores?"
LangString RemoveSettings ${LANG_GERMAN} "Sollen auch die Einstellungen und die Bestenliste von Parzella entfernt werden?"
LangString CloseGame ${LANG_ENGLISH} "Parzella is running. Please end the game, then choose Retry."
LangString CloseGame ${LANG_GERMAN} "Parzella läuft noch. Bitte beenden Sie das Spiel und wählen Sie dann Wiederholen."

; A running game holds its exe: ask for it to be ended rather than leave a half-replaced install.
; Silent runs give up at once.
!macro WaitForGameEnd
  ${Do}
    FindWindow $0 "TMainForm"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CloseGame)" /SD IDCANCEL IDRETRY +2
    Abort
  ${Loop}
!macroend

Section "Parzella"
  !insertmacro WaitForGameEnd
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=parzella.exe" "${PARZELLA_EXE}"
  File "/oname=README.txt" "${PARZELLA_README}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Parzella.lnk" "$INSTDIR\parzella.exe" "" "$INSTDIR\parzella.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Parzella"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\parzella.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  !insertmacro WaitForGameEnd
  ; Asked first, so the answer covers the whole run.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    StrCpy $1 "remove"
  ${Else}
    StrCpy $1 "keep"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettings)" /SD IDNO IDNO +2
    StrCpy $1 "remove"
  ${EndIf}

  SetShellVarContext current
  Delete "$SMPROGRAMS\Parzella.lnk"
  Delete "$INSTDIR\parzella.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${If} $1 == "remove"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Zerebrix\Parzella"
    DeleteRegKey /ifempty HKCU "Software\Zerebrix"
  ${EndIf}
SectionEnd
