#pragma once

namespace tarvex::app {

// The studio's application metadata.
inline constexpr const char *kAppID = "app.tarvex";
inline constexpr const char *kAppName = "Tarvex";
inline constexpr const char *kAppVersion = "0.1.10";
inline constexpr int kAppBuild = 19;

}  // namespace tarvex::app
