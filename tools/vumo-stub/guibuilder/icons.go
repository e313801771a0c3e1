package gui

import (
	"strings"
	"sync"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/theme"
)

// The 89 icons of the designer's registry by accessor name; a resource is
// written under the name of the accessor that gives it.
var stockIcons = map[string]func() vumo.Resource{
	"CancelIcon":             theme.CancelIcon,
	"ConfirmIcon":            theme.ConfirmIcon,
	"DeleteIcon":             theme.DeleteIcon,
	"SearchIcon":             theme.SearchIcon,
	"SearchReplaceIcon":      theme.SearchReplaceIcon,
	"CheckButtonIcon":        theme.CheckButtonIcon,
	"CheckButtonCheckedIcon": theme.CheckButtonCheckedIcon,
	"CheckButtonFillIcon":    theme.CheckButtonFillIcon,
	"RadioButtonIcon":        theme.RadioButtonIcon,
	"RadioButtonCheckedIcon": theme.RadioButtonCheckedIcon,
	"RadioButtonFillIcon":    theme.RadioButtonFillIcon,
	"ColorAchromaticIcon":    theme.ColorAchromaticIcon,
	"ColorChromaticIcon":     theme.ColorChromaticIcon,
	"ColorPaletteIcon":       theme.ColorPaletteIcon,
	"ContentAddIcon":         theme.ContentAddIcon,
	"ContentRemoveIcon":      theme.ContentRemoveIcon,
	"ContentClearIcon":       theme.ContentClearIcon,
	"ContentCutIcon":         theme.ContentCutIcon,
	"ContentCopyIcon":        theme.ContentCopyIcon,
	"ContentPasteIcon":       theme.ContentPasteIcon,
	"ContentRedoIcon":        theme.ContentRedoIcon,
	"ContentUndoIcon":        theme.ContentUndoIcon,
	"InfoIcon":               theme.InfoIcon,
	"ErrorIcon":              theme.ErrorIcon,
	"QuestionIcon":           theme.QuestionIcon,
	"WarningIcon":            theme.WarningIcon,
	"BrokenImageIcon":        theme.BrokenImageIcon,
	"DocumentIcon":           theme.DocumentIcon,
	"DocumentCreateIcon":     theme.DocumentCreateIcon,
	"DocumentPrintIcon":      theme.DocumentPrintIcon,
	"DocumentSaveIcon":       theme.DocumentSaveIcon,
	"FileIcon":               theme.FileIcon,
	"FileApplicationIcon":    theme.FileApplicationIcon,
	"FileAudioIcon":          theme.FileAudioIcon,
	"FileImageIcon":          theme.FileImageIcon,
	"FileTextIcon":           theme.FileTextIcon,
	"FileVideoIcon":          theme.FileVideoIcon,
	"FolderIcon":             theme.FolderIcon,
	"FolderNewIcon":          theme.FolderNewIcon,
	"FolderOpenIcon":         theme.FolderOpenIcon,
	"ComputerIcon":           theme.ComputerIcon,
	"HomeIcon":               theme.HomeIcon,
	"HelpIcon":               theme.HelpIcon,
	"HistoryIcon":            theme.HistoryIcon,
	"SettingsIcon":           theme.SettingsIcon,
	"StorageIcon":            theme.StorageIcon,
	"DownloadIcon":           theme.DownloadIcon,
	"UploadIcon":             theme.UploadIcon,
	"ViewFullScreenIcon":     theme.ViewFullScreenIcon,
	"ViewRestoreIcon":        theme.ViewRestoreIcon,
	"ViewRefreshIcon":        theme.ViewRefreshIcon,
	"VisibilityIcon":         theme.VisibilityIcon,
	"VisibilityOffIcon":      theme.VisibilityOffIcon,
	"ZoomFitIcon":            theme.ZoomFitIcon,
	"ZoomInIcon":             theme.ZoomInIcon,
	"ZoomOutIcon":            theme.ZoomOutIcon,
	"MoreHorizontalIcon":     theme.MoreHorizontalIcon,
	"MoreVerticalIcon":       theme.MoreVerticalIcon,
	"MoveDownIcon":           theme.MoveDownIcon,
	"MoveUpIcon":             theme.MoveUpIcon,
	"NavigateBackIcon":       theme.NavigateBackIcon,
	"NavigateNextIcon":       theme.NavigateNextIcon,
	"MenuIcon":               theme.MenuIcon,
	"MenuExpandIcon":         theme.MenuExpandIcon,
	"MenuDropDownIcon":       theme.MenuDropDownIcon,
	"MenuDropUpIcon":         theme.MenuDropUpIcon,
	"MailAttachmentIcon":     theme.MailAttachmentIcon,
	"MailComposeIcon":        theme.MailComposeIcon,
	"MailForwardIcon":        theme.MailForwardIcon,
	"MailReplyIcon":          theme.MailReplyIcon,
	"MailReplyAllIcon":       theme.MailReplyAllIcon,
	"MailSendIcon":           theme.MailSendIcon,
	"MediaFastForwardIcon":   theme.MediaFastForwardIcon,
	"MediaFastRewindIcon":    theme.MediaFastRewindIcon,
	"MediaPauseIcon":         theme.MediaPauseIcon,
	"MediaPlayIcon":          theme.MediaPlayIcon,
	"MediaStopIcon":          theme.MediaStopIcon,
	"MediaRecordIcon":        theme.MediaRecordIcon,
	"MediaReplayIcon":        theme.MediaReplayIcon,
	"MediaSkipNextIcon":      theme.MediaSkipNextIcon,
	"MediaSkipPreviousIcon":  theme.MediaSkipPreviousIcon,
	"VolumeDownIcon":         theme.VolumeDownIcon,
	"VolumeMuteIcon":         theme.VolumeMuteIcon,
	"VolumeUpIcon":           theme.VolumeUpIcon,
	"AccountIcon":            theme.AccountIcon,
	"LoginIcon":              theme.LoginIcon,
	"LogoutIcon":             theme.LogoutIcon,
	"ListIcon":               theme.ListIcon,
	"GridIcon":               theme.GridIcon,
	"WindowCloseIcon":        theme.WindowCloseIcon,
}

var (
	iconsOnce    sync.Once
	iconsByTheme map[string]string
)

// iconName is the icon's registry name: the resource's name without leading
// digits, looked up among the stock icons; "BrokenImageIcon" when unknown.
func iconName(r vumo.Resource) string {
	iconsOnce.Do(func() {
		iconsByTheme = make(map[string]string, len(stockIcons))
		for name, accessor := range stockIcons {
			iconsByTheme[stripDigits(accessor().Name())] = name
		}
	})
	if name, ok := iconsByTheme[stripDigits(r.Name())]; ok && r.Name() != "" {
		return name
	}
	return "BrokenImageIcon"
}

func stripDigits(s string) string { return strings.TrimLeft(s, "0123456789") }
