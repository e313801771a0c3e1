// Stock icons: one accessor per icon, each answering the current theme's
// resource for its theme icon name.

package theme

import vumo "vumo.dev/vumo/v2"

// Theme icon names of the stock icons.
const (
	IconNameCancel             vumo.ThemeIconName = "cancel"
	IconNameConfirm            vumo.ThemeIconName = "confirm"
	IconNameDelete             vumo.ThemeIconName = "delete"
	IconNameSearch             vumo.ThemeIconName = "search"
	IconNameSearchReplace      vumo.ThemeIconName = "searchReplace"
	IconNameCheckButton        vumo.ThemeIconName = "unchecked"
	IconNameCheckButtonChecked vumo.ThemeIconName = "checked"
	IconNameCheckButtonFill    vumo.ThemeIconName = "iconNameCheckButtonFill"
	IconNameRadioButton        vumo.ThemeIconName = "radioButton"
	IconNameRadioButtonChecked vumo.ThemeIconName = "radioButtonChecked"
	IconNameRadioButtonFill    vumo.ThemeIconName = "iconNameRadioButtonFill"
	IconNameColorAchromatic    vumo.ThemeIconName = "colorAchromatic"
	IconNameColorChromatic     vumo.ThemeIconName = "colorChromatic"
	IconNameColorPalette       vumo.ThemeIconName = "colorPalette"
	IconNameContentAdd         vumo.ThemeIconName = "contentAdd"
	IconNameContentRemove      vumo.ThemeIconName = "contentRemove"
	IconNameContentClear       vumo.ThemeIconName = "contentClear"
	IconNameContentCut         vumo.ThemeIconName = "contentCut"
	IconNameContentCopy        vumo.ThemeIconName = "contentCopy"
	IconNameContentPaste       vumo.ThemeIconName = "contentPaste"
	IconNameContentRedo        vumo.ThemeIconName = "contentRedo"
	IconNameContentUndo        vumo.ThemeIconName = "contentUndo"
	IconNameInfo               vumo.ThemeIconName = "info"
	IconNameError              vumo.ThemeIconName = "error"
	IconNameQuestion           vumo.ThemeIconName = "question"
	IconNameWarning            vumo.ThemeIconName = "warning"
	IconNameBrokenImage        vumo.ThemeIconName = "broken-image"
	IconNameDocument           vumo.ThemeIconName = "document"
	IconNameDocumentCreate     vumo.ThemeIconName = "documentCreate"
	IconNameDocumentPrint      vumo.ThemeIconName = "documentPrint"
	IconNameDocumentSave       vumo.ThemeIconName = "documentSave"
	IconNameFile               vumo.ThemeIconName = "file"
	IconNameFileApplication    vumo.ThemeIconName = "fileApplication"
	IconNameFileAudio          vumo.ThemeIconName = "fileAudio"
	IconNameFileImage          vumo.ThemeIconName = "fileImage"
	IconNameFileText           vumo.ThemeIconName = "fileText"
	IconNameFileVideo          vumo.ThemeIconName = "fileVideo"
	IconNameFolder             vumo.ThemeIconName = "folder"
	IconNameFolderNew          vumo.ThemeIconName = "folderNew"
	IconNameFolderOpen         vumo.ThemeIconName = "folderOpen"
	IconNameComputer           vumo.ThemeIconName = "computer"
	IconNameHome               vumo.ThemeIconName = "home"
	IconNameHelp               vumo.ThemeIconName = "help"
	IconNameHistory            vumo.ThemeIconName = "history"
	IconNameSettings           vumo.ThemeIconName = "settings"
	IconNameStorage            vumo.ThemeIconName = "storage"
	IconNameDownload           vumo.ThemeIconName = "download"
	IconNameUpload             vumo.ThemeIconName = "upload"
	IconNameViewFullScreen     vumo.ThemeIconName = "viewFullScreen"
	IconNameViewRestore        vumo.ThemeIconName = "viewRestore"
	IconNameViewRefresh        vumo.ThemeIconName = "viewRefresh"
	IconNameVisibility         vumo.ThemeIconName = "visibility"
	IconNameVisibilityOff      vumo.ThemeIconName = "visibilityOff"
	IconNameZoomFit            vumo.ThemeIconName = "viewZoomFit"
	IconNameZoomIn             vumo.ThemeIconName = "viewZoomIn"
	IconNameZoomOut            vumo.ThemeIconName = "viewZoomOut"
	IconNameMoreHorizontal     vumo.ThemeIconName = "moreHorizontal"
	IconNameMoreVertical       vumo.ThemeIconName = "moreVertical"
	IconNameMoveDown           vumo.ThemeIconName = "arrowDown"
	IconNameMoveUp             vumo.ThemeIconName = "arrowUp"
	IconNameNavigateBack       vumo.ThemeIconName = "arrowBack"
	IconNameNavigateNext       vumo.ThemeIconName = "arrowForward"
	IconNameMenu               vumo.ThemeIconName = "menu"
	IconNameMenuExpand         vumo.ThemeIconName = "menuExpand"
	IconNameMenuDropDown       vumo.ThemeIconName = "arrowDropDown"
	IconNameMenuDropUp         vumo.ThemeIconName = "arrowDropUp"
	IconNameMailAttachment     vumo.ThemeIconName = "mailAttachment"
	IconNameMailCompose        vumo.ThemeIconName = "mailCompose"
	IconNameMailForward        vumo.ThemeIconName = "mailForward"
	IconNameMailReply          vumo.ThemeIconName = "mailReply"
	IconNameMailReplyAll       vumo.ThemeIconName = "mailReplyAll"
	IconNameMailSend           vumo.ThemeIconName = "mailSend"
	IconNameMediaFastForward   vumo.ThemeIconName = "mediaFastForward"
	IconNameMediaFastRewind    vumo.ThemeIconName = "mediaFastRewind"
	IconNameMediaPause         vumo.ThemeIconName = "mediaPause"
	IconNameMediaPlay          vumo.ThemeIconName = "mediaPlay"
	IconNameMediaStop          vumo.ThemeIconName = "mediaStop"
	IconNameMediaRecord        vumo.ThemeIconName = "mediaRecord"
	IconNameMediaReplay        vumo.ThemeIconName = "mediaReplay"
	IconNameMediaSkipNext      vumo.ThemeIconName = "mediaSkipNext"
	IconNameMediaSkipPrevious  vumo.ThemeIconName = "mediaSkipPrevious"
	IconNameVolumeDown         vumo.ThemeIconName = "volumeDown"
	IconNameVolumeMute         vumo.ThemeIconName = "volumeMute"
	IconNameVolumeUp           vumo.ThemeIconName = "volumeUp"
	IconNameAccount            vumo.ThemeIconName = "account"
	IconNameLogin              vumo.ThemeIconName = "login"
	IconNameLogout             vumo.ThemeIconName = "logout"
	IconNameList               vumo.ThemeIconName = "list"
	IconNameGrid               vumo.ThemeIconName = "grid"
	IconNameWindowClose        vumo.ThemeIconName = "windowClose"
)

// iconNames lists every theme icon name that the default theme answers.
var iconNames = []vumo.ThemeIconName{
	IconNameCancel,
	IconNameConfirm,
	IconNameDelete,
	IconNameSearch,
	IconNameSearchReplace,
	IconNameCheckButton,
	IconNameCheckButtonChecked,
	IconNameCheckButtonFill,
	IconNameRadioButton,
	IconNameRadioButtonChecked,
	IconNameRadioButtonFill,
	IconNameColorAchromatic,
	IconNameColorChromatic,
	IconNameColorPalette,
	IconNameContentAdd,
	IconNameContentRemove,
	IconNameContentClear,
	IconNameContentCut,
	IconNameContentCopy,
	IconNameContentPaste,
	IconNameContentRedo,
	IconNameContentUndo,
	IconNameInfo,
	IconNameError,
	IconNameQuestion,
	IconNameWarning,
	IconNameBrokenImage,
	IconNameDocument,
	IconNameDocumentCreate,
	IconNameDocumentPrint,
	IconNameDocumentSave,
	IconNameFile,
	IconNameFileApplication,
	IconNameFileAudio,
	IconNameFileImage,
	IconNameFileText,
	IconNameFileVideo,
	IconNameFolder,
	IconNameFolderNew,
	IconNameFolderOpen,
	IconNameComputer,
	IconNameHome,
	IconNameHelp,
	IconNameHistory,
	IconNameSettings,
	IconNameStorage,
	IconNameDownload,
	IconNameUpload,
	IconNameViewFullScreen,
	IconNameViewRestore,
	IconNameViewRefresh,
	IconNameVisibility,
	IconNameVisibilityOff,
	IconNameZoomFit,
	IconNameZoomIn,
	IconNameZoomOut,
	IconNameMoreHorizontal,
	IconNameMoreVertical,
	IconNameMoveDown,
	IconNameMoveUp,
	IconNameNavigateBack,
	IconNameNavigateNext,
	IconNameMenu,
	IconNameMenuExpand,
	IconNameMenuDropDown,
	IconNameMenuDropUp,
	IconNameMailAttachment,
	IconNameMailCompose,
	IconNameMailForward,
	IconNameMailReply,
	IconNameMailReplyAll,
	IconNameMailSend,
	IconNameMediaFastForward,
	IconNameMediaFastRewind,
	IconNameMediaPause,
	IconNameMediaPlay,
	IconNameMediaStop,
	IconNameMediaRecord,
	IconNameMediaReplay,
	IconNameMediaSkipNext,
	IconNameMediaSkipPrevious,
	IconNameVolumeDown,
	IconNameVolumeMute,
	IconNameVolumeUp,
	IconNameAccount,
	IconNameLogin,
	IconNameLogout,
	IconNameList,
	IconNameGrid,
	IconNameWindowClose,
}

// CancelIcon returns the current theme's cancel icon.
func CancelIcon() vumo.Resource { return Icon(IconNameCancel) }

// ConfirmIcon returns the current theme's confirm icon.
func ConfirmIcon() vumo.Resource { return Icon(IconNameConfirm) }

// DeleteIcon returns the current theme's delete icon.
func DeleteIcon() vumo.Resource { return Icon(IconNameDelete) }

// SearchIcon returns the current theme's search icon.
func SearchIcon() vumo.Resource { return Icon(IconNameSearch) }

// SearchReplaceIcon returns the current theme's search replace icon.
func SearchReplaceIcon() vumo.Resource { return Icon(IconNameSearchReplace) }

// CheckButtonIcon returns the current theme's check button icon.
func CheckButtonIcon() vumo.Resource { return Icon(IconNameCheckButton) }

// CheckButtonCheckedIcon returns the current theme's check button checked icon.
func CheckButtonCheckedIcon() vumo.Resource { return Icon(IconNameCheckButtonChecked) }

// CheckButtonFillIcon returns the current theme's check button fill icon.
func CheckButtonFillIcon() vumo.Resource { return Icon(IconNameCheckButtonFill) }

// RadioButtonIcon returns the current theme's radio button icon.
func RadioButtonIcon() vumo.Resource { return Icon(IconNameRadioButton) }

// RadioButtonCheckedIcon returns the current theme's radio button checked icon.
func RadioButtonCheckedIcon() vumo.Resource { return Icon(IconNameRadioButtonChecked) }

// RadioButtonFillIcon returns the current theme's radio button fill icon.
func RadioButtonFillIcon() vumo.Resource { return Icon(IconNameRadioButtonFill) }

// ColorAchromaticIcon returns the current theme's color achromatic icon.
func ColorAchromaticIcon() vumo.Resource { return Icon(IconNameColorAchromatic) }

// ColorChromaticIcon returns the current theme's color chromatic icon.
func ColorChromaticIcon() vumo.Resource { return Icon(IconNameColorChromatic) }

// ColorPaletteIcon returns the current theme's color palette icon.
func ColorPaletteIcon() vumo.Resource { return Icon(IconNameColorPalette) }

// ContentAddIcon returns the current theme's content add icon.
func ContentAddIcon() vumo.Resource { return Icon(IconNameContentAdd) }

// ContentRemoveIcon returns the current theme's content remove icon.
func ContentRemoveIcon() vumo.Resource { return Icon(IconNameContentRemove) }

// ContentClearIcon returns the current theme's content clear icon.
func ContentClearIcon() vumo.Resource { return Icon(IconNameContentClear) }

// ContentCutIcon returns the current theme's content cut icon.
func ContentCutIcon() vumo.Resource { return Icon(IconNameContentCut) }

// ContentCopyIcon returns the current theme's content copy icon.
func ContentCopyIcon() vumo.Resource { return Icon(IconNameContentCopy) }

// ContentPasteIcon returns the current theme's content paste icon.
func ContentPasteIcon() vumo.Resource { return Icon(IconNameContentPaste) }

// ContentRedoIcon returns the current theme's content redo icon.
func ContentRedoIcon() vumo.Resource { return Icon(IconNameContentRedo) }

// ContentUndoIcon returns the current theme's content undo icon.
func ContentUndoIcon() vumo.Resource { return Icon(IconNameContentUndo) }

// InfoIcon returns the current theme's info icon.
func InfoIcon() vumo.Resource { return Icon(IconNameInfo) }

// ErrorIcon returns the current theme's error icon.
func ErrorIcon() vumo.Resource { return Icon(IconNameError) }

// QuestionIcon returns the current theme's question icon.
func QuestionIcon() vumo.Resource { return Icon(IconNameQuestion) }

// WarningIcon returns the current theme's warning icon.
func WarningIcon() vumo.Resource { return Icon(IconNameWarning) }

// BrokenImageIcon returns the current theme's broken image icon.
func BrokenImageIcon() vumo.Resource { return Icon(IconNameBrokenImage) }

// DocumentIcon returns the current theme's document icon.
func DocumentIcon() vumo.Resource { return Icon(IconNameDocument) }

// DocumentCreateIcon returns the current theme's document create icon.
func DocumentCreateIcon() vumo.Resource { return Icon(IconNameDocumentCreate) }

// DocumentPrintIcon returns the current theme's document print icon.
func DocumentPrintIcon() vumo.Resource { return Icon(IconNameDocumentPrint) }

// DocumentSaveIcon returns the current theme's document save icon.
func DocumentSaveIcon() vumo.Resource { return Icon(IconNameDocumentSave) }

// FileIcon returns the current theme's file icon.
func FileIcon() vumo.Resource { return Icon(IconNameFile) }

// FileApplicationIcon returns the current theme's file application icon.
func FileApplicationIcon() vumo.Resource { return Icon(IconNameFileApplication) }

// FileAudioIcon returns the current theme's file audio icon.
func FileAudioIcon() vumo.Resource { return Icon(IconNameFileAudio) }

// FileImageIcon returns the current theme's file image icon.
func FileImageIcon() vumo.Resource { return Icon(IconNameFileImage) }

// FileTextIcon returns the current theme's file text icon.
func FileTextIcon() vumo.Resource { return Icon(IconNameFileText) }

// FileVideoIcon returns the current theme's file video icon.
func FileVideoIcon() vumo.Resource { return Icon(IconNameFileVideo) }

// FolderIcon returns the current theme's folder icon.
func FolderIcon() vumo.Resource { return Icon(IconNameFolder) }

// FolderNewIcon returns the current theme's folder new icon.
func FolderNewIcon() vumo.Resource { return Icon(IconNameFolderNew) }

// FolderOpenIcon returns the current theme's folder open icon.
func FolderOpenIcon() vumo.Resource { return Icon(IconNameFolderOpen) }

// ComputerIcon returns the current theme's computer icon.
func ComputerIcon() vumo.Resource { return Icon(IconNameComputer) }

// HomeIcon returns the current theme's home icon.
func HomeIcon() vumo.Resource { return Icon(IconNameHome) }

// HelpIcon returns the current theme's help icon.
func HelpIcon() vumo.Resource { return Icon(IconNameHelp) }

// HistoryIcon returns the current theme's history icon.
func HistoryIcon() vumo.Resource { return Icon(IconNameHistory) }

// SettingsIcon returns the current theme's settings icon.
func SettingsIcon() vumo.Resource { return Icon(IconNameSettings) }

// StorageIcon returns the current theme's storage icon.
func StorageIcon() vumo.Resource { return Icon(IconNameStorage) }

// DownloadIcon returns the current theme's download icon.
func DownloadIcon() vumo.Resource { return Icon(IconNameDownload) }

// UploadIcon returns the current theme's upload icon.
func UploadIcon() vumo.Resource { return Icon(IconNameUpload) }

// ViewFullScreenIcon returns the current theme's view full screen icon.
func ViewFullScreenIcon() vumo.Resource { return Icon(IconNameViewFullScreen) }

// ViewRestoreIcon returns the current theme's view restore icon.
func ViewRestoreIcon() vumo.Resource { return Icon(IconNameViewRestore) }

// ViewRefreshIcon returns the current theme's view refresh icon.
func ViewRefreshIcon() vumo.Resource { return Icon(IconNameViewRefresh) }

// VisibilityIcon returns the current theme's visibility icon.
func VisibilityIcon() vumo.Resource { return Icon(IconNameVisibility) }

// VisibilityOffIcon returns the current theme's visibility off icon.
func VisibilityOffIcon() vumo.Resource { return Icon(IconNameVisibilityOff) }

// ZoomFitIcon returns the current theme's zoom fit icon.
func ZoomFitIcon() vumo.Resource { return Icon(IconNameZoomFit) }

// ZoomInIcon returns the current theme's zoom in icon.
func ZoomInIcon() vumo.Resource { return Icon(IconNameZoomIn) }

// ZoomOutIcon returns the current theme's zoom out icon.
func ZoomOutIcon() vumo.Resource { return Icon(IconNameZoomOut) }

// MoreHorizontalIcon returns the current theme's more horizontal icon.
func MoreHorizontalIcon() vumo.Resource { return Icon(IconNameMoreHorizontal) }

// MoreVerticalIcon returns the current theme's more vertical icon.
func MoreVerticalIcon() vumo.Resource { return Icon(IconNameMoreVertical) }

// MoveDownIcon returns the current theme's move down icon.
func MoveDownIcon() vumo.Resource { return Icon(IconNameMoveDown) }

// MoveUpIcon returns the current theme's move up icon.
func MoveUpIcon() vumo.Resource { return Icon(IconNameMoveUp) }

// NavigateBackIcon returns the current theme's navigate back icon.
func NavigateBackIcon() vumo.Resource { return Icon(IconNameNavigateBack) }

// NavigateNextIcon returns the current theme's navigate next icon.
func NavigateNextIcon() vumo.Resource { return Icon(IconNameNavigateNext) }

// MenuIcon returns the current theme's menu icon.
func MenuIcon() vumo.Resource { return Icon(IconNameMenu) }

// MenuExpandIcon returns the current theme's menu expand icon.
func MenuExpandIcon() vumo.Resource { return Icon(IconNameMenuExpand) }

// MenuDropDownIcon returns the current theme's menu drop down icon.
func MenuDropDownIcon() vumo.Resource { return Icon(IconNameMenuDropDown) }

// MenuDropUpIcon returns the current theme's menu drop up icon.
func MenuDropUpIcon() vumo.Resource { return Icon(IconNameMenuDropUp) }

// MailAttachmentIcon returns the current theme's mail attachment icon.
func MailAttachmentIcon() vumo.Resource { return Icon(IconNameMailAttachment) }

// MailComposeIcon returns the current theme's mail compose icon.
func MailComposeIcon() vumo.Resource { return Icon(IconNameMailCompose) }

// MailForwardIcon returns the current theme's mail forward icon.
func MailForwardIcon() vumo.Resource { return Icon(IconNameMailForward) }

// MailReplyIcon returns the current theme's mail reply icon.
func MailReplyIcon() vumo.Resource { return Icon(IconNameMailReply) }

// MailReplyAllIcon returns the current theme's mail reply all icon.
func MailReplyAllIcon() vumo.Resource { return Icon(IconNameMailReplyAll) }

// MailSendIcon returns the current theme's mail send icon.
func MailSendIcon() vumo.Resource { return Icon(IconNameMailSend) }

// MediaFastForwardIcon returns the current theme's media fast forward icon.
func MediaFastForwardIcon() vumo.Resource { return Icon(IconNameMediaFastForward) }

// MediaFastRewindIcon returns the current theme's media fast rewind icon.
func MediaFastRewindIcon() vumo.Resource { return Icon(IconNameMediaFastRewind) }

// MediaPauseIcon returns the current theme's media pause icon.
func MediaPauseIcon() vumo.Resource { return Icon(IconNameMediaPause) }

// MediaPlayIcon returns the current theme's media play icon.
func MediaPlayIcon() vumo.Resource { return Icon(IconNameMediaPlay) }

// MediaStopIcon returns the current theme's media stop icon.
func MediaStopIcon() vumo.Resource { return Icon(IconNameMediaStop) }

// MediaRecordIcon returns the current theme's media record icon.
func MediaRecordIcon() vumo.Resource { return Icon(IconNameMediaRecord) }

// MediaReplayIcon returns the current theme's media replay icon.
func MediaReplayIcon() vumo.Resource { return Icon(IconNameMediaReplay) }

// MediaSkipNextIcon returns the current theme's media skip next icon.
func MediaSkipNextIcon() vumo.Resource { return Icon(IconNameMediaSkipNext) }

// MediaSkipPreviousIcon returns the current theme's media skip previous icon.
func MediaSkipPreviousIcon() vumo.Resource { return Icon(IconNameMediaSkipPrevious) }

// VolumeDownIcon returns the current theme's volume down icon.
func VolumeDownIcon() vumo.Resource { return Icon(IconNameVolumeDown) }

// VolumeMuteIcon returns the current theme's volume mute icon.
func VolumeMuteIcon() vumo.Resource { return Icon(IconNameVolumeMute) }

// VolumeUpIcon returns the current theme's volume up icon.
func VolumeUpIcon() vumo.Resource { return Icon(IconNameVolumeUp) }

// AccountIcon returns the current theme's account icon.
func AccountIcon() vumo.Resource { return Icon(IconNameAccount) }

// LoginIcon returns the current theme's login icon.
func LoginIcon() vumo.Resource { return Icon(IconNameLogin) }

// LogoutIcon returns the current theme's logout icon.
func LogoutIcon() vumo.Resource { return Icon(IconNameLogout) }

// ListIcon returns the current theme's list icon.
func ListIcon() vumo.Resource { return Icon(IconNameList) }

// GridIcon returns the current theme's grid icon.
func GridIcon() vumo.Resource { return Icon(IconNameGrid) }

// WindowCloseIcon returns the current theme's window close icon.
func WindowCloseIcon() vumo.Resource { return Icon(IconNameWindowClose) }
