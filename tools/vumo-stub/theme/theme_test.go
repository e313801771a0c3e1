package theme

import (
	"image/color"
	"testing"

	vumo "vumo.dev/vumo/v2"
)

// The stock icon accessors that generated code calls, in registry order.
var stockIcons = []func() vumo.Resource{
	CancelIcon, ConfirmIcon, DeleteIcon, SearchIcon, SearchReplaceIcon, CheckButtonIcon,
	CheckButtonCheckedIcon, CheckButtonFillIcon, RadioButtonIcon, RadioButtonCheckedIcon,
	RadioButtonFillIcon, ColorAchromaticIcon, ColorChromaticIcon, ColorPaletteIcon, ContentAddIcon,
	ContentRemoveIcon, ContentClearIcon, ContentCutIcon, ContentCopyIcon, ContentPasteIcon,
	ContentRedoIcon, ContentUndoIcon, InfoIcon, ErrorIcon, QuestionIcon, WarningIcon, BrokenImageIcon,
	DocumentIcon, DocumentCreateIcon, DocumentPrintIcon, DocumentSaveIcon, FileIcon,
	FileApplicationIcon, FileAudioIcon, FileImageIcon, FileTextIcon, FileVideoIcon, FolderIcon,
	FolderNewIcon, FolderOpenIcon, ComputerIcon, HomeIcon, HelpIcon, HistoryIcon, SettingsIcon,
	StorageIcon, DownloadIcon, UploadIcon, ViewFullScreenIcon, ViewRestoreIcon, ViewRefreshIcon,
	VisibilityIcon, VisibilityOffIcon, ZoomFitIcon, ZoomInIcon, ZoomOutIcon, MoreHorizontalIcon,
	MoreVerticalIcon, MoveDownIcon, MoveUpIcon, NavigateBackIcon, NavigateNextIcon, MenuIcon,
	MenuExpandIcon, MenuDropDownIcon, MenuDropUpIcon, MailAttachmentIcon, MailComposeIcon,
	MailForwardIcon, MailReplyIcon, MailReplyAllIcon, MailSendIcon, MediaFastForwardIcon,
	MediaFastRewindIcon, MediaPauseIcon, MediaPlayIcon, MediaStopIcon, MediaRecordIcon,
	MediaReplayIcon, MediaSkipNextIcon, MediaSkipPreviousIcon, VolumeDownIcon, VolumeMuteIcon,
	VolumeUpIcon, AccountIcon, LoginIcon, LogoutIcon, ListIcon, GridIcon,
}

func TestStockIconsAreDistinctResources(t *testing.T) {
	if len(stockIcons) != 89 {
		t.Fatalf("%d stock icons, want 89", len(stockIcons))
	}
	seen := map[string]int{}
	for i, icon := range stockIcons {
		r := icon()
		if r == nil || r.Name() == "" || len(r.Content()) == 0 {
			t.Fatalf("stock icon %d has no resource: %v", i, r)
		}
		if j, dup := seen[r.Name()]; dup {
			t.Errorf("stock icons %d and %d share the resource %q", j, i, r.Name())
		}
		seen[r.Name()] = i
	}
	for name, want := range map[string]string{
		CheckButtonIcon().Name():  "unchecked.svg",
		NavigateNextIcon().Name(): "arrowForward.svg",
		ZoomFitIcon().Name():      "viewZoomFit.svg",
		ContentAddIcon().Name():   "contentAdd.svg",
		BrokenImageIcon().Name():  "broken-image.svg",
	} {
		if name != want {
			t.Errorf("resource name %q, want %q", name, want)
		}
	}
}

func TestFromJSONOverridesColoursAndSizes(t *testing.T) {
	th, err := FromJSON(`{
  "Colors": {"error": "#010203"},
  "Colors-dark": {"background": "#111111ff", "primary": "#00ff0099"},
  "Colors-light": {"background": "#fbfbfe"},
  "Sizes": {"text": 16},
  "Fonts": {"ignored": true}
}`)
	if err != nil {
		t.Fatal(err)
	}
	cases := []struct {
		name    vumo.ThemeColorName
		variant vumo.ThemeVariant
		want    color.Color
	}{
		{ColorNameBackground, VariantDark, color.NRGBA{R: 0x11, G: 0x11, B: 0x11, A: 0xff}},
		{ColorNamePrimary, VariantDark, color.NRGBA{G: 0xff, A: 0x99}},
		{ColorNameBackground, VariantLight, color.NRGBA{R: 0xfb, G: 0xfb, B: 0xfe, A: 0xff}},
		{ColorNameError, VariantLight, color.NRGBA{R: 1, G: 2, B: 3, A: 0xff}},
		{ColorNameError, VariantDark, color.NRGBA{R: 1, G: 2, B: 3, A: 0xff}},
		{ColorNamePrimary, VariantLight, DefaultTheme().Color(ColorNamePrimary, VariantLight)},
	}
	for _, c := range cases {
		if got := th.Color(c.name, c.variant); got != c.want {
			t.Errorf("Color(%s, %d) = %v, want %v", c.name, c.variant, got, c.want)
		}
	}
	if got := th.Size(SizeNameText); got != 16 {
		t.Errorf("text size %v, want 16", got)
	}
	if got, want := th.Size(SizeNamePadding), DefaultTheme().Size(SizeNamePadding); got != want {
		t.Errorf("padding %v, want the default %v", got, want)
	}
	if th.Icon(IconNameHome) != HomeIcon() {
		t.Error("icons should come from the default theme")
	}
}

func TestFromJSONRejectsMalformedThemes(t *testing.T) {
	for _, text := range []string{
		"",
		"[",
		`{"Colors-dark": {"primary": "red"}}`,
		`{"Colors-dark": {"primary": "#12345"}}`,
		`{"Colors-light": {"primary": "#gg0000"}}`,
		`{"Colors-light": {"primary": 3}}`,
		`{"Sizes": {"text": "big"}}`,
	} {
		if _, err := FromJSON(text); err == nil {
			t.Errorf("FromJSON(%q) gave no error", text)
		}
	}
	if _, err := FromJSON("{}"); err != nil {
		t.Errorf("FromJSON({}) = %v", err)
	}
}
