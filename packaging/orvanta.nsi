; The Windows installer of Orvanta, made by scripts/package.sh with NSIS for
; 64-bit Windows (amd64-unicode stubs).
;
; It installs for the current user by default: into the user's own programs
; folder, with the Start-menu shortcut and the "Apps & features" entry under
; the user's profile and HKCU, and without administrator rights (the manifest
; asks for none). Only an install for every user of the machine (/AllUsers, or
; chosen on the second page) needs them: the installer then starts itself
; again elevated and waits for that copy. The uninstaller does the same for a
; per-machine install. Without a kind on the command line, the installer
; follows the install already there when there is one of one kind only (so
; an upgrade of a per-machine install asks for the rights too).
;
; An install already there is found through the "Apps & features" entries.
; One of the chosen kind is upgraded in place (same folder, settings kept);
; one of the other kind is named on the second page and removed, once the user
; agrees, before this one is installed, so that there is never more than one
; entry. A silent install removes it without asking.
;
; The uninstaller keeps the user's settings unless asked to remove them (the
; "Settings" component, or /REMOVESETTINGS when silent).
;
; Command line: /S (silent), /CurrentUser (the default), /AllUsers, /D=DIR
; (last); the uninstaller takes /S, /CurrentUser or /AllUsers and
; /REMOVESETTINGS.
;
; Defined by the caller: VERSION (1.2.3), SOURCE_DIR (the files to install),
; ICON_FILE, LICENSE_FILE and OUTPUT_FILE.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!define APP_NAME "Orvanta"
!define APP_EXE "orvanta.exe"
!define VENDOR "orvanta.example"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_NAME}"
!define SETTINGS_KEY "Software\${VENDOR}\${APP_NAME}"
; Given by the installer to the elevated copy it starts from the install-mode
; page: the license is accepted and the mode chosen (and the removal of an
; install of the other kind agreed to), so that copy starts at the next page.
!define MODE_CHOSEN_SWITCH "/ModeChosen"
; Given to every copy started with administrator rights: such a copy that has
; none after all (the rights were not granted) stops instead of starting
; another.
!define ELEVATED_SWITCH "/Elevated"
!define ERROR_CANCELLED 1223

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include nsDialogs.nsh
!include WinMessages.nsh
!include WordFunc.nsh

Name "${APP_NAME} ${VERSION}"
OutFile "${OUTPUT_FILE}"
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${APP_NAME}"
VIAddVersionKey "FileDescription" "${APP_NAME} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${VENDOR}"
VIAddVersionKey "LegalCopyright" "MIT License"

; CurrentUser or AllUsers, as in the switches and the registry's InstallMode.
Var InstallMode
; 1 when this process holds administrator rights (elevated, or no UAC).
Var IsAdmin
; The install of each kind already on the machine: folder and version, empty
; when there is none.
Var CurrentUserDir
Var CurrentUserVersion
Var AllUsersDir
Var AllUsersVersion
; 1 when the install of the other kind is removed before this one is made.
Var RemoveOther
Var ModeChosen
; 1 in a copy started elevated by the installer.
Var Elevated
; The folder given with /D=, empty without.
Var GivenDir

Var ModePage
Var ModeCurrentUser
Var ModeAllUsers
Var ModeNote

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunProgram

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenModeChosen
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
Page custom InstallModePage InstallModePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipDirectoryOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.HideSpaceRequired
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- Shared by the installer and the uninstaller ---

!macro SHARED_FUNCTIONS UN
; Sets $IsAdmin.
Function ${UN}ReadRights
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${Else}
    StrCpy $IsAdmin 0
  ${EndIf}
FunctionEnd

; Sets the folders, registry root and $InstallMode for $InstallMode's kind.
Function ${UN}ApplyInstallMode
  ${If} $InstallMode == "AllUsers"
    SetShellVarContext all
  ${Else}
    StrCpy $InstallMode "CurrentUser"
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; Starts a program through the shell (which asks for rights when the verb is
; "runas" or the program's manifest needs them) and waits for it to end.
; In: $R0 verb, $R1 program, $R2 parameters. Out: $R3 the exit code, or
; ${ERROR_CANCELLED} when the user refused the rights, or -1 when it could not
; be started.
Function ${UN}RunAndWait
  Push $0
  Push $1
  Push $2
  ; SHELLEXECUTEINFOW as laid out on x64, padding written out: 112 bytes,
  ; SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC, SW_SHOWNORMAL.
  System::Call '*(i 112, i 0x140, p $HWNDPARENT, t R0, t R1, t R2, t "$EXEDIR", i 1, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r0'
  System::Call 'shell32::ShellExecuteExW(p r0) i .r1 ? e'
  Pop $2
  ${If} $1 = 0
    ${If} $2 = ${ERROR_CANCELLED}
      StrCpy $R3 ${ERROR_CANCELLED}
    ${Else}
      StrCpy $R3 -1
    ${EndIf}
  ${Else}
    System::Call '*$0(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r1)'
    StrCpy $R3 -1
    ${If} $1 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r1, i -1)'
      System::Call 'kernel32::GetExitCodeProcess(p r1, *i .R3)'
      System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
  ${EndIf}
  System::Free $0
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro SHARED_FUNCTIONS ""
!insertmacro SHARED_FUNCTIONS "un."

; --- Installer ---

; Reads the "Apps & features" entry of each kind. An entry whose folder holds
; no uninstaller any more counts as an install too, so that it is replaced.
Function FindInstalls
  ReadRegStr $CurrentUserDir HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $CurrentUserVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $AllUsersDir HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $AllUsersVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
FunctionEnd

; The folder for $InstallMode: the one an install of that kind already uses
; (it is upgraded in place), else the one given with /D=, else the default.
Function ChooseInstallDir
  ${If} $InstallMode == "AllUsers"
    ${If} $AllUsersDir != ""
      StrCpy $INSTDIR $AllUsersDir
    ${ElseIf} $GivenDir != ""
      StrCpy $INSTDIR $GivenDir
    ${Else}
      StrCpy $INSTDIR "$PROGRAMFILES64\${APP_NAME}"
    ${EndIf}
  ${Else}
    ${If} $CurrentUserDir != ""
      StrCpy $INSTDIR $CurrentUserDir
    ${ElseIf} $GivenDir != ""
      StrCpy $INSTDIR $GivenDir
    ${Else}
      GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}  ; the user's programs
      ${If} $INSTDIR == ""
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
      ${EndIf}
      StrCpy $INSTDIR "$INSTDIR\${APP_NAME}"
    ${EndIf}
  ${EndIf}
FunctionEnd

; $0: the folder of the install of the kind not chosen, empty when none;
; $1 its version; $2 its kind.
Function OtherInstall
  ${If} $InstallMode == "AllUsers"
    StrCpy $0 $CurrentUserDir
    StrCpy $1 $CurrentUserVersion
    StrCpy $2 "CurrentUser"
  ${Else}
    StrCpy $0 $AllUsersDir
    StrCpy $1 $AllUsersVersion
    StrCpy $2 "AllUsers"
  ${EndIf}
FunctionEnd

; Starts this installer again with administrator rights, for an install for
; all users, and ends with its exit code. In: $R4 the extra switches. Returns
; only when it could not be started ($R3 as RunAndWait's).
Function RestartElevated
  ${If} $Elevated == 1
    StrCpy $R3 ${ERROR_CANCELLED}
    Return
  ${EndIf}
  ${GetParameters} $0
  StrCpy $R0 "runas"
  StrCpy $R1 "$EXEPATH"
  ; The given switches first: /D= must stay last.
  StrCpy $R2 "${ELEVATED_SWITCH} $R4 $0"
  HideWindow
  Call RunAndWait
  ${If} $R3 = ${ERROR_CANCELLED}
  ${OrIf} $R3 = -1
    ShowWindow $HWNDPARENT ${SW_SHOW}
    Return
  ${EndIf}
  ; The elevated copy may run as another account (a standard user gives an
  ; administrator's name and password): this user's own per-user install is
  ; removed here, once the new one is in place.
  StrCpy $R5 $R3
  ${If} $R5 = 0
  ${AndIf} $RemoveOther == 1
    Call RemoveOtherInstall
  ${EndIf}
  SetErrorLevel $R5
  Quit
FunctionEnd

Function .onInit
  StrCpy $GivenDir $INSTDIR
  Call ReadRights
  Call FindInstalls
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "${MODE_CHOSEN_SWITCH}" $0
  ${IfNot} ${Errors}
    StrCpy $ModeChosen 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "${ELEVATED_SWITCH}" $0
  ${IfNot} ${Errors}
    StrCpy $Elevated 1
  ${EndIf}

  ; The kind of install: as asked on the command line; else that of the
  ; install already there, when it is of one kind only; else for this user.
  StrCpy $InstallMode "CurrentUser"
  ${If} $AllUsersDir != ""
  ${AndIf} $CurrentUserDir == ""
    StrCpy $InstallMode "AllUsers"
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $0
  ${IfNot} ${Errors}
    StrCpy $InstallMode "CurrentUser"
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $0
  ${IfNot} ${Errors}
    StrCpy $InstallMode "AllUsers"
  ${EndIf}

  ; Nobody to ask (or asked already, by the copy that started this one): an
  ; install of the other kind goes.
  ${If} ${Silent}
  ${OrIf} $ModeChosen == 1
    StrCpy $RemoveOther 1
  ${EndIf}

  ; Asked for on the command line: the rights are asked for at once.
  ${If} $InstallMode == "AllUsers"
  ${AndIf} $IsAdmin != 1
    StrCpy $R4 "/AllUsers"
    Call RestartElevated
    ${If} $R3 = ${ERROR_CANCELLED}
      MessageBox MB_OK|MB_ICONSTOP "Installing $(^Name) for anyone using this computer needs administrator rights." /SD IDOK
    ${Else}
      MessageBox MB_OK|MB_ICONSTOP "$(^Name) could not start its installer with administrator rights." /SD IDOK
    ${EndIf}
    SetErrorLevel 2
    Quit
  ${EndIf}

  Call ApplyInstallMode
  Call ChooseInstallDir
FunctionEnd

Function SkipWhenModeChosen
  ${If} $ModeChosen == 1
    Abort
  ${EndIf}
FunctionEnd

; The text under the choices: what is installed already, and what happens to
; it with the kind selected.
Function UpdateModeNote
  ${NSD_GetState} $ModeAllUsers $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $3 "AllUsers"
    StrCpy $4 $AllUsersDir
    StrCpy $5 $AllUsersVersion
    StrCpy $6 $CurrentUserDir
    StrCpy $7 $CurrentUserVersion
    StrCpy $8 "for you only"
    StrCpy $9 "for anyone using this computer"
  ${Else}
    StrCpy $3 "CurrentUser"
    StrCpy $4 $CurrentUserDir
    StrCpy $5 $CurrentUserVersion
    StrCpy $6 $AllUsersDir
    StrCpy $7 $AllUsersVersion
    StrCpy $8 "for anyone using this computer"
    StrCpy $9 "for you only"
  ${EndIf}
  StrCpy $1 ""
  ${If} $4 != ""
    ${VersionCompare} $5 "${VERSION}" $0
    ${If} $0 = 0
      StrCpy $0 "It will be installed there again"
    ${ElseIf} $0 = 1
      StrCpy $0 "It will be replaced there by this older version, ${VERSION}"
    ${Else}
      StrCpy $0 "It will be upgraded there to ${VERSION}"
    ${EndIf}
    StrCpy $1 "${APP_NAME} $5 is installed $9, in:$\r$\n$4$\r$\n$0; your settings are kept."
  ${EndIf}
  ${If} $6 != ""
    ${If} $1 != ""
      StrCpy $1 "$1$\r$\n$\r$\n${APP_NAME} $7 is also installed $8, in:$\r$\n$6"
    ${Else}
      StrCpy $1 "${APP_NAME} $7 is installed $8, in:$\r$\n$6"
    ${EndIf}
    StrCpy $1 "$1$\r$\nIt will be removed first, so that only one install remains; your settings are kept."
  ${EndIf}
  ${NSD_SetText} $ModeNote $1

  ; The shield on Next when the choice will ask for administrator rights.
  GetDlgItem $2 $HWNDPARENT 1
  ${If} $3 == "AllUsers"
  ${AndIf} $IsAdmin != 1
    SendMessage $2 ${BCM_SETSHIELD} 0 1
  ${Else}
    SendMessage $2 ${BCM_SETSHIELD} 0 0
  ${EndIf}
FunctionEnd

Function OnModeClick
  Pop $0
  Call UpdateModeNote
FunctionEnd

Function InstallModePage
  ${If} $ModeChosen == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose for which users of this computer to install $(^NameDA)."
  nsDialogs::Create 1018
  Pop $ModePage
  ${NSD_CreateLabel} 0 0 100% 20u "Install $(^NameDA) for:"
  Pop $0
  ${NSD_CreateRadioButton} 10u 22u -10u 12u "Only for &me (no administrator rights needed)"
  Pop $ModeCurrentUser
  ${NSD_CreateRadioButton} 10u 38u -10u 12u "For &anyone using this computer (needs administrator rights)"
  Pop $ModeAllUsers
  ${NSD_CreateLabel} 0 62u 100% 70u ""
  Pop $ModeNote
  ${NSD_OnClick} $ModeCurrentUser OnModeClick
  ${NSD_OnClick} $ModeAllUsers OnModeClick
  ${If} $InstallMode == "AllUsers"
    ${NSD_Check} $ModeAllUsers
  ${Else}
    ${NSD_Check} $ModeCurrentUser
  ${EndIf}
  Call UpdateModeNote
  nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
  ${NSD_GetState} $ModeAllUsers $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $InstallMode "AllUsers"
  ${Else}
    StrCpy $InstallMode "CurrentUser"
  ${EndIf}
  Call OtherInstall
  ${If} $0 != ""
    ${If} $2 == "AllUsers"
      StrCpy $3 "for anyone using this computer"
    ${Else}
      StrCpy $3 "for you only"
    ${EndIf}
    ${If} $InstallMode == "AllUsers"
      StrCpy $4 "for anyone using this computer"
    ${Else}
      StrCpy $4 "for you only"
    ${EndIf}
    MessageBox MB_YESNO|MB_ICONQUESTION "${APP_NAME} $1 is already installed $3, in:$\r$\n$0$\r$\n$\r$\nRemove it and install ${APP_NAME} ${VERSION} $4? Your settings are kept." IDYES removeAgreed
    Abort
  ${EndIf}
  removeAgreed:
  StrCpy $RemoveOther 1
  ${If} $InstallMode == "AllUsers"
  ${AndIf} $IsAdmin != 1
    StrCpy $R4 "/AllUsers ${MODE_CHOSEN_SWITCH}"
    Call RestartElevated
    ${If} $R3 = ${ERROR_CANCELLED}
      MessageBox MB_OK|MB_ICONEXCLAMATION "Installing $(^NameDA) for anyone using this computer needs administrator rights. Choose $\"Only for me$\" to install it without them."
    ${Else}
      MessageBox MB_OK|MB_ICONSTOP "$(^NameDA) could not start its installer with administrator rights."
    ${EndIf}
    Abort
  ${EndIf}
  Call ApplyInstallMode
  Call ChooseInstallDir
FunctionEnd

; An install of the chosen kind is upgraded where it is.
Function SkipDirectoryOnUpgrade
  ${If} $InstallMode == "AllUsers"
    StrCpy $0 $AllUsersDir
  ${Else}
    StrCpy $0 $CurrentUserDir
  ${EndIf}
  ${If} $0 != ""
    Abort
  ${EndIf}
FunctionEnd

; Removes the install of the other kind with its own uninstaller, silently and
; keeping the settings. The uninstaller runs from a copy in the installer's
; temporary folder, so that it can delete its own file and the folder.
Function RemoveOtherInstall
  Call OtherInstall
  ${If} $0 == ""
    Return
  ${EndIf}
  ; A per-user install seen by an elevated copy belongs to the account it runs
  ; as; the copy that started it removes its own user's.
  ${If} $2 == "CurrentUser"
  ${AndIf} $Elevated == 1
    Return
  ${EndIf}
  DetailPrint "Removing ${APP_NAME} $1 from $0"
  StrCpy $R3 -1
  ${If} ${FileExists} "$0\uninstall.exe"
    InitPluginsDir
    CopyFiles /SILENT "$0\uninstall.exe" "$PLUGINSDIR\previous-uninstall.exe"
    StrCpy $R0 "open"
    ${If} $2 == "AllUsers"
    ${AndIf} $IsAdmin != 1
      StrCpy $R0 "runas"
    ${EndIf}
    StrCpy $R1 "$PLUGINSDIR\previous-uninstall.exe"
    StrCpy $R2 "/S /$2 _?=$0"
    Push $0
    Push $2
    Call RunAndWait
    Pop $2
    Pop $0
    Delete "$PLUGINSDIR\previous-uninstall.exe"
  ${EndIf}
  ; An entry left without its uninstaller, or one the uninstaller could not
  ; remove: its files may be gone, the entry and shortcut go with them.
  ${If} $2 == "AllUsers"
    ReadRegStr $3 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${Else}
    ReadRegStr $3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $3 != ""
  ${AndIfNot} ${FileExists} "$0\${APP_EXE}"
    ${If} $2 == "AllUsers"
      SetShellVarContext all
      DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Else}
      SetShellVarContext current
      DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    Call ApplyInstallMode
    StrCpy $3 ""
  ${EndIf}
  ${If} $3 != ""
    DetailPrint "${APP_NAME} $1 in $0 could not be removed (exit code $R3)"
  ${EndIf}
FunctionEnd

Section "Orvanta" SecProgram
  SectionIn RO
  ${If} $RemoveOther == 1
    Call RemoveOtherInstall
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "${SOURCE_DIR}/orvanta.exe"
  File "${SOURCE_DIR}/orvanta-cli.exe"
  File "${SOURCE_DIR}/orvanta-sim.exe"
  File "${SOURCE_DIR}/README.txt"
  File "${SOURCE_DIR}/LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The finish page's "Run": a copy started elevated would start the program
; elevated too, so the user's shell starts it instead, with the user's rights.
Function RunProgram
  ${If} $Elevated == 1
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${APP_EXE}"'
  ${Else}
    Exec '"$INSTDIR\${APP_EXE}"'
  ${EndIf}
FunctionEnd

; --- Uninstaller ---

; The components page counts what the chosen parts need on the disk, which an
; uninstaller needs none of: the line ("Space required: 0.0 KB") goes.
Function un.HideSpaceRequired
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $0 $0 1023
  ShowWindow $0 ${SW_HIDE}
FunctionEnd

Section "un.Orvanta" UnSecProgram
  SectionIn RO
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  Delete "$INSTDIR\orvanta.exe"
  Delete "$INSTDIR\orvanta-cli.exe"
  Delete "$INSTDIR\orvanta-sim.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; Unselected unless chosen: the data folder of the user who uninstalls, where
; the program keeps its settings file and the files beside it, and the
; registry key earlier versions kept the settings in.
Section /o "un.Settings" UnSecSettings
  SetShellVarContext current
  ${If} $APPDATA != ""
    RMDir /r "$APPDATA\${APP_NAME}"
  ${EndIf}
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\${VENDOR}"
  Call un.ApplyInstallMode
SectionEnd

Function un.onInit
  Call un.ReadRights
  ${GetParameters} $R0
  ; The kind of install: as the entry's command line says; else the kind whose
  ; entry names this folder.
  StrCpy $InstallMode "CurrentUser"
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    ; Either may end in a backslash.
    StrCpy $1 $INSTDIR
    StrCpy $2 $0 1 -1
    ${If} $2 == "\"
      StrCpy $0 $0 -1
    ${EndIf}
    StrCpy $2 $1 1 -1
    ${If} $2 == "\"
      StrCpy $1 $1 -1
    ${EndIf}
    ${If} $0 == $1
      StrCpy $InstallMode "AllUsers"
    ${EndIf}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $0
  ${IfNot} ${Errors}
    StrCpy $InstallMode "CurrentUser"
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $0
  ${IfNot} ${Errors}
    StrCpy $InstallMode "AllUsers"
  ${EndIf}

  ; A silent uninstall removes the settings only when asked on its command line.
  ClearErrors
  ${GetOptions} $R0 "/REMOVESETTINGS" $0
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecSettings} ${SF_SELECTED}
  ${EndIf}

  ; A per-machine install is removed with administrator rights: this copy of
  ; the uninstaller starts itself again with them, in place.
  ${If} $InstallMode == "AllUsers"
  ${AndIf} $IsAdmin != 1
    StrCpy $R3 ${ERROR_CANCELLED}
    ClearErrors
    ${GetOptions} $R0 "${ELEVATED_SWITCH}" $0
    ${If} ${Errors}
      StrCpy $R0 "runas"
      StrCpy $R1 "$EXEPATH"
      StrCpy $R2 "${ELEVATED_SWITCH} /AllUsers"
      ${If} ${Silent}
        StrCpy $R2 "$R2 /S"
      ${EndIf}
      ${If} ${SectionIsSelected} ${UnSecSettings}
        StrCpy $R2 "$R2 /REMOVESETTINGS"
      ${EndIf}
      StrCpy $R2 "$R2 _?=$INSTDIR"
      Call un.RunAndWait
    ${EndIf}
    ${If} $R3 = ${ERROR_CANCELLED}
    ${OrIf} $R3 = -1
      MessageBox MB_OK|MB_ICONSTOP "Removing $(^Name) from this computer needs administrator rights: it was installed for anyone using it." /SD IDOK
      SetErrorLevel 2
    ${Else}
      SetErrorLevel $R3
    ${EndIf}
    Quit
  ${EndIf}

  Call un.ApplyInstallMode
FunctionEnd

LangString DESC_UnSecProgram ${LANG_ENGLISH} "The program and its folder, its Start-menu shortcut and its entry in the list of installed programs. Always removed."
LangString DESC_UnSecSettings ${LANG_ENGLISH} "Also remove your saved settings (window size, theme, recent folders and files) and the record of changes made to worlds: the folder %APPDATA%\${APP_NAME}."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} $(DESC_UnSecProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} $(DESC_UnSecSettings)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
