; The Windows installer of Vantrel (makensis; scripts/build-windows passes
; VERSION, STAGE (the installed files), OUTFILE, FILES and UNINSTALL_FILES).
;
; Installs for all users into Program Files, or for the current user only into
; the user's own programs folder without administrator rights, with a Start-menu
; entry, an uninstaller listed among the installed programs and .vpf profiles
; opening in Vantrel. Uninstalling removes exactly the installed files and these
; entries: each user's settings (HKEY_CURRENT_USER\Software\Vantrel) and
; profiles stay. The program is 64-bit only, and so is its installer (it needs no
; 32-bit Windows layer to run). The installer speaks English or German, as the
; program does: the user's display language unless another is chosen at its start.
;
; Setup runs as the user who starts it and never asks for administrator rights
; itself: an install for all users is made by a second copy of setup that Windows
; starts with them, showing only its progress, while the first copy waits. So
; everything the first copy starts (Vantrel from the last page) runs as the user
; who logged on, with that user's registry, game settings and sealed password.
;
; Command line: /S installs without questions; /ALLUSERS or /CURRENTUSER chooses
; for whom (without either, a silent install is for all users when setup has
; administrator rights, else for the current user); /D=FOLDER (last) chooses the
; folder.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS Win10
ManifestDPIAware true
ManifestLongPathAware true

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!include "nsDialogs.nsh"

!define PRODUCT "Vantrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel"
!define PROFILE_CLASS "Vantrel.Profile"
; What the running program takes as a request to end, as Exit on its tray menu.
!define CLOSE_REQUEST "Vantrel.CloseRequest"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) the Vantrel developers"

Var Scope        ; "all" or "user": for whom
Var Elevated     ; 1 when this copy has administrator rights
Var ElevatedCopy ; 1 in the copy that a first one started with them
Var ScopeAll     ; the choices of the scope page
Var ScopeUser

!define MUI_ICON "${STAGE}\vantrel.ico"
!define MUI_UNICON "${STAGE}\vantrel.ico"
!define MUI_ABORTWARNING
; The GPL asks for no consent to use the program: the page informs, "Next" goes on.
!define MUI_LICENSEPAGE_TEXT_TOP "$(LicenceTop)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceBottom)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
; The copy started with administrator rights shows only its progress: the first
; copy asked the questions, and its last page is the first copy's.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInElevatedCopy
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
Page custom ScopePage ScopePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInElevatedCopy
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
; The language chosen is kept for the uninstaller (and goes with it).
!define MUI_LANGDLL_REGISTRY_ROOT SHCTX
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Installer Language"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInElevatedCopy
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunVantrel
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_PRE un.SkipInElevatedCopy
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString LicenceTop ${LANG_ENGLISH} "Vantrel is free software under the GNU General Public License."
LangString LicenceBottom ${LANG_ENGLISH} \
  "The notices of the parts that come with Vantrel (Qt, under the GNU Lesser General Public License, and the compiler's runtime) are installed in its licenses folder."
LangString ScopeTitle ${LANG_ENGLISH} "Choose Users"
LangString ScopeSubtitle ${LANG_ENGLISH} "Choose for whom to install Vantrel."
LangString ScopeAllUsers ${LANG_ENGLISH} "For &anyone who uses this computer (needs administrator rights)"
LangString ScopeCurrentUser ${LANG_ENGLISH} "Only for &me"
LangString ScopeNote ${LANG_ENGLISH} \
  "Vantrel keeps each user's settings and profiles apart either way. An install only for you needs no administrator rights."
LangString Running ${LANG_ENGLISH} \
  "Vantrel is running, and it must end before setup can go on.$\r$\n$\r$\nClick OK to ask it to end (it asks first about unsaved changes), or Cancel to stop."
LangString StillRunning ${LANG_ENGLISH} \
  "Vantrel is still running. End it (File > Exit, or Exit on the menu of its tray icon), then click Retry."
LangString RunningSilent ${LANG_ENGLISH} "Vantrel is running and did not end when asked."
LangString AllUsersWithRights ${LANG_ENGLISH} "Installing for all users, with administrator rights..."
LangString AllUsersFailed ${LANG_ENGLISH} \
  "Vantrel could not be installed for all users: administrator rights were not given, or the installation failed."
LangString NoRights ${LANG_ENGLISH} "Administrator rights are needed to install Vantrel for all users."
LangString RemovingOld ${LANG_ENGLISH} "Removing the files of the version installed before..."
LangString UninstallWithRights ${LANG_ENGLISH} "Removing Vantrel for all users, with administrator rights..."
LangString UninstallFailed ${LANG_ENGLISH} \
  "Vantrel could not be removed: administrator rights were not given, or the removal failed."

LangString LicenceTop ${LANG_GERMAN} "Vantrel ist freie Software unter der GNU General Public License."
LangString LicenceBottom ${LANG_GERMAN} \
  "Die Hinweise zu den Teilen, die mit Vantrel kommen (Qt, unter der GNU Lesser General Public License, und die Laufzeitbibliothek des Compilers), werden in seinen Ordner licenses installiert."
LangString ScopeTitle ${LANG_GERMAN} "Benutzer wählen"
LangString ScopeSubtitle ${LANG_GERMAN} "Wählen Sie, für wen Vantrel installiert wird."
LangString ScopeAllUsers ${LANG_GERMAN} "Für &alle, die diesen Computer benutzen (braucht Administratorrechte)"
LangString ScopeCurrentUser ${LANG_GERMAN} "Nur für &mich"
LangString ScopeNote ${LANG_GERMAN} \
  "Vantrel hält die Einstellungen und Profile jedes Benutzers in jedem Fall getrennt. Eine Installation nur für Sie braucht keine Administratorrechte."
LangString Running ${LANG_GERMAN} \
  "Vantrel läuft und muss beendet werden, bevor die Installation weitergehen kann.$\r$\n$\r$\nKlicken Sie auf OK, um es zum Beenden aufzufordern (es fragt zuerst nach ungespeicherten Änderungen), oder auf Abbrechen, um aufzuhören."
LangString StillRunning ${LANG_GERMAN} \
  "Vantrel läuft noch. Beenden Sie es (Datei > Beenden oder Beenden im Menü seines Tray-Symbols) und klicken Sie dann auf Wiederholen."
LangString RunningSilent ${LANG_GERMAN} "Vantrel läuft und wurde auf Aufforderung nicht beendet."
LangString AllUsersWithRights ${LANG_GERMAN} "Installation für alle Benutzer, mit Administratorrechten..."
LangString AllUsersFailed ${LANG_GERMAN} \
  "Vantrel konnte nicht für alle Benutzer installiert werden: Die Administratorrechte wurden nicht gegeben, oder die Installation ist fehlgeschlagen."
LangString NoRights ${LANG_GERMAN} "Um Vantrel für alle Benutzer zu installieren, sind Administratorrechte nötig."
LangString RemovingOld ${LANG_GERMAN} "Die Dateien der zuvor installierten Version werden entfernt..."
LangString UninstallWithRights ${LANG_GERMAN} "Vantrel wird für alle Benutzer entfernt, mit Administratorrechten..."
LangString UninstallFailed ${LANG_GERMAN} \
  "Vantrel konnte nicht entfernt werden: Die Administratorrechte wurden nicht gegeben, oder das Entfernen ist fehlgeschlagen."

; --- for whom ------------------------------------------------------------------------

; The folders, registry and Start menu of the scope; the default folder when none
; was chosen yet.
!macro UseScope un
Function ${un}UseScope
  ${If} $Scope == "all"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd
!macroend
!insertmacro UseScope ""
!insertmacro UseScope "un."

Function DefaultFolder
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${ElseIf} $Scope == "all"
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
  ${EndIf}
FunctionEnd

!macro ReadRights un
Function ${un}ReadRights
  UserInfo::GetAccountType
  Pop $0
  StrCpy $Elevated 0
  ${If} $0 == "Admin"
    StrCpy $Elevated 1
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/ELEVATED" $0
  StrCpy $ElevatedCopy 0
  ${IfNot} ${Errors}
    StrCpy $ElevatedCopy 1
  ${EndIf}
FunctionEnd
!macroend
!insertmacro ReadRights ""
!insertmacro ReadRights "un."

!macro SkipInElevatedCopy un
Function ${un}SkipInElevatedCopy
  ${If} $ElevatedCopy == 1
    Abort
  ${EndIf}
FunctionEnd
!macroend
!insertmacro SkipInElevatedCopy ""
!insertmacro SkipInElevatedCopy "un."

Function .onInit
  Call ReadRights
  ${GetParameters} $1
  StrCpy $Scope ""
  ClearErrors
  ${GetOptions} $1 "/ALLUSERS" $0
  ${IfNot} ${Errors}
    StrCpy $Scope "all"
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/CURRENTUSER" $0
  ${IfNot} ${Errors}
    StrCpy $Scope "user"
  ${EndIf}
  ${If} $Scope == ""
    ; Where it is installed already; else for all users, unless a silent setup
    ; without administrator rights, which cannot ask for them unseen.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $Scope "user"
    ${ElseIf} ${Silent}
    ${AndIf} $Elevated != 1
      StrCpy $Scope "user"
    ${Else}
      StrCpy $Scope "all"
    ${EndIf}
  ${EndIf}
  ${If} $ElevatedCopy == 1
  ${AndIf} $Elevated != 1
    ; Windows was asked for the rights and the copy still has none: nothing to try again.
    MessageBox MB_ICONSTOP "$(NoRights)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Call UseScope
  ${If} $INSTDIR == ""
    Call DefaultFolder
  ${EndIf}
  ; Offers English and German, the user's display language chosen; a silent install
  ; asks nothing, installing again keeps the language chosen before, and the copy
  ; with administrator rights speaks the language the first copy was given.
  ${If} $ElevatedCopy == 1
    ClearErrors
    ${GetOptions} $1 "/LANGID=" $0
    ${IfNot} ${Errors}
      StrCpy $LANGUAGE $0
    ${EndIf}
  ${Else}
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
FunctionEnd

Function ScopePage
  Call SkipInElevatedCopy
  !insertmacro MUI_HEADER_TEXT "$(ScopeTitle)" "$(ScopeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 0 100% 12u "$(ScopeAllUsers)"
  Pop $ScopeAll
  ${NSD_CreateRadioButton} 0 18u 100% 12u "$(ScopeCurrentUser)"
  Pop $ScopeUser
  ${NSD_CreateLabel} 0 42u 100% 36u "$(ScopeNote)"
  Pop $0
  ${If} $Scope == "all"
    ${NSD_Check} $ScopeAll
  ${Else}
    ${NSD_Check} $ScopeUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  StrCpy $0 $Scope
  ${NSD_GetState} $ScopeUser $1
  ${If} $1 == ${BST_CHECKED}
    StrCpy $Scope "user"
  ${Else}
    StrCpy $Scope "all"
  ${EndIf}
  ${If} $0 != $Scope
    Call UseScope
    Call DefaultFolder
  ${EndIf}
FunctionEnd

; --- a running Vantrel -------------------------------------------------------------------

; Pushes 1 while the folder's vantrel.exe or vantrel-tool.exe runs, else 0: a
; running program's file cannot be opened for writing, for a sharing violation (an
; open refused for want of rights says nothing either way).
!macro InUse un
Function ${un}InUse
  Push 0
  ${ForEach} $R0 1 2 + 1
    ${If} $R0 == 1
      StrCpy $R1 "$INSTDIR\vantrel.exe"
    ${Else}
      StrCpy $R1 "$INSTDIR\vantrel-tool.exe"
    ${EndIf}
    ${If} ${FileExists} $R1
      ; GENERIC_WRITE, every sharing, OPEN_EXISTING
      System::Call 'kernel32::CreateFileW(w R1, i 0x40000000, i 7, p 0, i 3, i 0, p 0) p .R2 ?e'
      Pop $R3
      ${If} $R2 P= -1
        ${If} $R3 = 32 ; ERROR_SHARING_VIOLATION
          Pop $R4
          Push 1
        ${EndIf}
      ${Else}
        System::Call 'kernel32::CloseHandle(p R2)'
      ${EndIf}
    ${EndIf}
  ${Next}
FunctionEnd
!macroend
!insertmacro InUse ""
!insertmacro InUse "un."

; Asks a running Vantrel to end, as Exit on its tray menu does, and waits up to ten
; seconds for it. Pushes 1 when it still runs.
!macro AskToEnd un
Function ${un}AskToEnd
  System::Call 'user32::RegisterWindowMessageW(w "${CLOSE_REQUEST}") i .R4'
  System::Call 'user32::PostMessageW(p 0xffff, i R4, p 0, p 0)'
  ${ForEach} $R5 1 40 + 1
    Sleep 250
    Call ${un}InUse
    Pop $R6
    ${If} $R6 == 0
      ${Break}
    ${EndIf}
  ${Next}
  Push $R6
FunctionEnd
!macroend
!insertmacro AskToEnd ""
!insertmacro AskToEnd "un."

; Goes on once no Vantrel of the folder runs: it is asked to end, with the user's
; consent; setup stops when the user cancels, or unseen when it does not end.
!macro EndRunningVantrel un
Function ${un}EndRunningVantrel
  Call ${un}InUse
  Pop $0
  ${If} $0 == 0
    Return
  ${EndIf}
  ${If} ${Silent}
    Call ${un}AskToEnd
    Pop $0
    ${If} $0 == 1
      SetErrorLevel 2
      Quit
    ${EndIf}
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$(Running)" IDOK ask
  Quit
ask:
  Call ${un}AskToEnd
  Pop $0
  ${DoWhile} $0 == 1
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" IDRETRY retry
    Quit
retry:
    Call ${un}InUse
    Pop $0
  ${Loop}
FunctionEnd
!macroend
!insertmacro EndRunningVantrel ""
!insertmacro EndRunningVantrel "un."

Function DirectoryLeave
  ; Without administrator rights the files of an install for all users cannot be
  ; opened for writing: the copy started with them asks.
  ${If} $Scope == "all"
  ${AndIf} $Elevated != 1
    Return
  ${EndIf}
  Call EndRunningVantrel
FunctionEnd

; --- installing ------------------------------------------------------------------------

; A version installed before in this scope is removed by its own uninstaller first,
; so none of its files stays behind; the user's settings stay as they are.
Function RemoveEarlierVersion
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIfNot} ${FileExists} "$0\uninstall.exe"
    Return
  ${EndIf}
  DetailPrint "$(RemovingOld)"
  ExecWait '"$0\uninstall.exe" /S _?=$0'
  Delete "$0\uninstall.exe"
  RMDir "$0"
FunctionEnd

Section "Vantrel"
  ${If} $Scope == "all"
  ${AndIf} $Elevated != 1
    ; The install itself is the second copy's, with administrator rights; it shows
    ; its progress and asks a running Vantrel to end.
    DetailPrint "$(AllUsersWithRights)"
    StrCpy $1 ""
    ${If} ${Silent}
      StrCpy $1 "/S "
    ${EndIf}
    ExecShellWait "runas" "$EXEPATH" "$1/ALLUSERS /ELEVATED /LANGID=$LANGUAGE /D=$INSTDIR"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != "${VERSION}"
    ${OrIfNot} ${FileExists} "$INSTDIR\vantrel.exe"
      MessageBox MB_ICONSTOP "$(AllUsersFailed)" /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
    Goto done
  ${EndIf}

  Call EndRunningVantrel
  Call RemoveEarlierVersion
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vantrel.exe" "" "$INSTDIR\vantrel.exe" 0

  ; A profile opens in the editor.
  WriteRegStr SHCTX "Software\Classes\.vpf" "" "${PROFILE_CLASS}"
  WriteRegStr SHCTX "Software\Classes\${PROFILE_CLASS}" "" "Vantrel profile"
  WriteRegStr SHCTX "Software\Classes\${PROFILE_CLASS}\DefaultIcon" "" "$INSTDIR\vantrel.exe,0"
  WriteRegStr SHCTX "Software\Classes\${PROFILE_CLASS}\shell\open\command" "" '"$INSTDIR\vantrel.exe" "%1"'

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "the Vantrel developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantrel.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size the list of installed programs shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Explorer shows the new icon of .vpf files at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
done:
SectionEnd

; The last page's "Run Vantrel". This copy of setup runs as the user who started
; it; should that have been with administrator rights (setup started with "Run as
; administrator"), Explorer starts Vantrel instead, as the user who logged on.
Function RunVantrel
  ${If} $Elevated == 1
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\vantrel.exe"'
  ${Else}
    Exec '"$INSTDIR\vantrel.exe"'
  ${EndIf}
FunctionEnd

; --- uninstalling ------------------------------------------------------------------------

Function un.onInit
  Call un.ReadRights
  ; The installation this uninstaller belongs to: the current user's, or all users'.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $Scope "user"
  ${Else}
    StrCpy $Scope "all"
  ${EndIf}
  Call un.UseScope
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Uninstall"
  ${If} $Scope == "all"
  ${AndIf} $Elevated != 1
  ${AndIf} $ElevatedCopy != 1
    DetailPrint "$(UninstallWithRights)"
    StrCpy $1 ""
    ${If} ${Silent}
      StrCpy $1 "/S "
    ${EndIf}
    ExecShellWait "runas" "$EXEPATH" "$1/ELEVATED _?=$INSTDIR"
    ${If} ${FileExists} "$INSTDIR\vantrel.exe"
      MessageBox MB_ICONSTOP "$(UninstallFailed)" /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
    Goto done
  ${EndIf}

  Call un.EndRunningVantrel
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  ; .vpf is left alone when another program has taken it over since.
  ReadRegStr $0 SHCTX "Software\Classes\.vpf" ""
  ${If} $0 == "${PROFILE_CLASS}"
    DeleteRegKey SHCTX "Software\Classes\.vpf"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${PROFILE_CLASS}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
done:
SectionEnd
