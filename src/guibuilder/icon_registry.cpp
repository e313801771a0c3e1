/*
 * Holds the stock icon table and builds three lookup tables from it once: icon name to resource,
 * the sorted icon names, and resource name back to icon name. initIcons fills the tables first and
 * then sets the built flag with a release store. The accessors load the flag with acquire and give
 * static empty tables until it is set. IconName strips leading digits before the reverse lookup.
 * findStockIcon searches the array directly and so works before initIcons.
 */
#include "guibuilder/icon_registry.h"

#include <algorithm>
#include <atomic>

namespace tarvex::guibuilder {

// Registry order. The theme icon name is the icon name without "Icon" and
// with a lower-case first letter, except where the toolkit names it otherwise.
// Glyphs are code points of the Material Design icon font.
const std::array<StockIcon, 89> kStockIcons{{
    StockIcon{"CancelIcon", "cancel", 0xe5c9},
    StockIcon{"ConfirmIcon", "confirm", 0xe5ca},
    StockIcon{"DeleteIcon", "delete", 0xe872},
    StockIcon{"SearchIcon", "search", 0xe8b6},
    StockIcon{"SearchReplaceIcon", "searchReplace", 0xe881},
    StockIcon{"CheckButtonIcon", "unchecked", 0xe835},
    StockIcon{"CheckButtonCheckedIcon", "checked", 0xe834},
    StockIcon{"CheckButtonFillIcon", "iconNameCheckButtonFill", 0xe909},
    StockIcon{"RadioButtonIcon", "radioButton", 0xe836},
    StockIcon{"RadioButtonCheckedIcon", "radioButtonChecked", 0xe837},
    StockIcon{"RadioButtonFillIcon", "iconNameRadioButtonFill", 0xe061},
    StockIcon{"ColorAchromaticIcon", "colorAchromatic", 0xe3db},
    StockIcon{"ColorChromaticIcon", "colorChromatic", 0xe3b7},
    StockIcon{"ColorPaletteIcon", "colorPalette", 0xe40a},
    StockIcon{"ContentAddIcon", "contentAdd", 0xe145},
    StockIcon{"ContentRemoveIcon", "contentRemove", 0xe15b},
    StockIcon{"ContentClearIcon", "contentClear", 0xe14c},
    StockIcon{"ContentCutIcon", "contentCut", 0xe14e},
    StockIcon{"ContentCopyIcon", "contentCopy", 0xe14d},
    StockIcon{"ContentPasteIcon", "contentPaste", 0xe14f},
    StockIcon{"ContentRedoIcon", "contentRedo", 0xe15a},
    StockIcon{"ContentUndoIcon", "contentUndo", 0xe166},
    StockIcon{"InfoIcon", "info", 0xe88e},
    StockIcon{"ErrorIcon", "error", 0xe000},
    StockIcon{"QuestionIcon", "question", 0xe887},
    StockIcon{"WarningIcon", "warning", 0xe002},
    StockIcon{"BrokenImageIcon", "broken-image", 0xe3ad},
    StockIcon{"DocumentIcon", "document", 0xe873},
    StockIcon{"DocumentCreateIcon", "documentCreate", 0xe89c},
    StockIcon{"DocumentPrintIcon", "documentPrint", 0xe8ad},
    StockIcon{"DocumentSaveIcon", "documentSave", 0xe161},
    StockIcon{"FileIcon", "file", 0xe24d},
    StockIcon{"FileApplicationIcon", "fileApplication", 0xe5c3},
    StockIcon{"FileAudioIcon", "fileAudio", 0xe3a1},
    StockIcon{"FileImageIcon", "fileImage", 0xe3f4},
    StockIcon{"FileTextIcon", "fileText", 0xef42},
    StockIcon{"FileVideoIcon", "fileVideo", 0xe04b},
    StockIcon{"FolderIcon", "folder", 0xe2c7},
    StockIcon{"FolderNewIcon", "folderNew", 0xe2cc},
    StockIcon{"FolderOpenIcon", "folderOpen", 0xe2c8},
    StockIcon{"ComputerIcon", "computer", 0xe30a},
    StockIcon{"HomeIcon", "home", 0xe88a},
    StockIcon{"HelpIcon", "help", 0xe8fd},
    StockIcon{"HistoryIcon", "history", 0xe889},
    StockIcon{"SettingsIcon", "settings", 0xe8b8},
    StockIcon{"StorageIcon", "storage", 0xe1db},
    StockIcon{"DownloadIcon", "download", 0xe2c4},
    StockIcon{"UploadIcon", "upload", 0xe2c6},
    StockIcon{"ViewFullScreenIcon", "viewFullScreen", 0xe5d0},
    StockIcon{"ViewRestoreIcon", "viewRestore", 0xe5d1},
    StockIcon{"ViewRefreshIcon", "viewRefresh", 0xe5d5},
    StockIcon{"VisibilityIcon", "visibility", 0xe8f4},
    StockIcon{"VisibilityOffIcon", "visibilityOff", 0xe8f5},
    StockIcon{"ZoomFitIcon", "viewZoomFit", 0xe56b},
    StockIcon{"ZoomInIcon", "viewZoomIn", 0xe8ff},
    StockIcon{"ZoomOutIcon", "viewZoomOut", 0xe900},
    StockIcon{"MoreHorizontalIcon", "moreHorizontal", 0xe5d3},
    StockIcon{"MoreVerticalIcon", "moreVertical", 0xe5d4},
    StockIcon{"MoveDownIcon", "arrowDown", 0xe5db},
    StockIcon{"MoveUpIcon", "arrowUp", 0xe5d8},
    StockIcon{"NavigateBackIcon", "arrowBack", 0xe5c4},
    StockIcon{"NavigateNextIcon", "arrowForward", 0xe5c8},
    StockIcon{"MenuIcon", "menu", 0xe5d2},
    StockIcon{"MenuExpandIcon", "menuExpand", 0xe5cc},
    StockIcon{"MenuDropDownIcon", "arrowDropDown", 0xe5c5},
    StockIcon{"MenuDropUpIcon", "arrowDropUp", 0xe5c7},
    StockIcon{"MailAttachmentIcon", "mailAttachment", 0xe226},
    StockIcon{"MailComposeIcon", "mailCompose", 0xe150},
    StockIcon{"MailForwardIcon", "mailForward", 0xe154},
    StockIcon{"MailReplyIcon", "mailReply", 0xe15e},
    StockIcon{"MailReplyAllIcon", "mailReplyAll", 0xe15f},
    StockIcon{"MailSendIcon", "mailSend", 0xe163},
    StockIcon{"MediaFastForwardIcon", "mediaFastForward", 0xe01f},
    StockIcon{"MediaFastRewindIcon", "mediaFastRewind", 0xe020},
    StockIcon{"MediaPauseIcon", "mediaPause", 0xe034},
    StockIcon{"MediaPlayIcon", "mediaPlay", 0xe037},
    StockIcon{"MediaStopIcon", "mediaStop", 0xe047},
    StockIcon{"MediaRecordIcon", "mediaRecord", 0xe061},
    StockIcon{"MediaReplayIcon", "mediaReplay", 0xe042},
    StockIcon{"MediaSkipNextIcon", "mediaSkipNext", 0xe044},
    StockIcon{"MediaSkipPreviousIcon", "mediaSkipPrevious", 0xe045},
    StockIcon{"VolumeDownIcon", "volumeDown", 0xe04d},
    StockIcon{"VolumeMuteIcon", "volumeMute", 0xe04e},
    StockIcon{"VolumeUpIcon", "volumeUp", 0xe050},
    StockIcon{"AccountIcon", "account", 0xe853},
    StockIcon{"LoginIcon", "login", 0xea77},
    StockIcon{"LogoutIcon", "logout", 0xe9ba},
    StockIcon{"ListIcon", "list", 0xe896},
    StockIcon{"GridIcon", "grid", 0xe3ec},
}};

namespace {

// The three tables initIcons fills; they are only read once the flag is set.
struct Registry {
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, vumo::IconResource, std::less<>> icons;
  // The keys of icons, in the map's order.
  std::vector<std::string> names;
  // A resource name (the icon's themeName) to its icon name.
  std::map<std::string, std::string, std::less<>> reverse;
};

Registry &registry() {
  // A function-local static, constructed on first use.
  static Registry r;
  return r;
}

// Set only after all three tables are complete.
std::atomic<bool> built{false};

}  // namespace

void initIcons() {
  // A later call returns at once, so the tables are filled only once.
  if (built.load(std::memory_order_acquire)) return;
  Registry &r = registry();
  for (const StockIcon &icon : kStockIcons) {
    // emplace ignores a name that is already present, so the first entry with a name wins.
    r.icons.emplace(std::string(icon.name), vumo::IconResource{std::string(icon.themeName)});
  }
  r.names.reserve(r.icons.size());
  for (const auto &[name, resource] : r.icons) r.names.push_back(name);  // the map iterates in byte order
  // Keyed by the resource name stored in the step above. emplace keeps the first icon name for a
  // theme name that repeats.
  for (const auto &[name, resource] : r.icons) r.reverse.emplace(resource.name, name);
  // Pairs with the acquire loads in the accessors: a reader that sees true also sees the filled
  // tables.
  built.store(true, std::memory_order_release);
}

const std::map<std::string, vumo::IconResource, std::less<>> &Icons() {
  static const std::map<std::string, vumo::IconResource, std::less<>> empty;
  // Before initIcons, callers get a valid empty map instead of a partly built one.
  return built.load(std::memory_order_acquire) ? registry().icons : empty;
}

const std::vector<std::string> &IconNames() {
  static const std::vector<std::string> empty;
  return built.load(std::memory_order_acquire) ? registry().names : empty;
}

const std::map<std::string, std::string, std::less<>> &IconReverse() {
  static const std::map<std::string, std::string, std::less<>> empty;
  return built.load(std::memory_order_acquire) ? registry().reverse : empty;
}

std::string IconName(const vumo::IconResource &resource) {
  std::string_view name = resource.name;
  std::size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
  // "12contentAdd" becomes "contentAdd", which gives "ContentAddIcon". "123" becomes empty and
  // gives "BrokenImageIcon".
  name.remove_prefix(digits);
  if (!name.empty()) {
    const auto &reverse = IconReverse();
    if (auto it = reverse.find(name); it != reverse.end()) return it->second;
  }
  // Reached for an empty stripped name, a name not in the table, or any name before initIcons.
  return "BrokenImageIcon";
}

std::optional<vumo::IconResource> iconResource(std::string_view iconName) {
  // This is the empty map before initIcons, so every lookup gives none then.
  const auto &icons = Icons();
  auto it = icons.find(iconName);
  if (it == icons.end()) return std::nullopt;
  return it->second;
}

const StockIcon *findStockIcon(std::string_view iconName) {
  // A linear search over the static array, independent of initIcons.
  auto it = std::find_if(kStockIcons.begin(), kStockIcons.end(),
                         [&](const StockIcon &icon) { return icon.name == iconName; });
  // Points into the static array, so the pointer stays valid for the whole program.
  return it == kStockIcons.end() ? nullptr : &*it;
}

}  // namespace tarvex::guibuilder
