/*
 * Keeps an ObservableBool and a stored preference in step both ways: the value starts from the
 * preference with false as default, its changes are saved, and changes to that key reload it.
 */
#include "platform/observable.h"

#include "platform/preferences.h"

namespace tarvex::platform {

void bindToPreference(ObservableBool &value, Preferences &preferences, const QString &key) {
  value.set(preferences.boolValue(key, false));
  QObject::connect(&value, &ObservableBool::changed, &preferences,
                   [&preferences, key](bool on) { preferences.setBool(key, on); });
  QObject::connect(&preferences, &Preferences::changed, &value, [&value, &preferences, key](const QString &changedKey) {
    if (changedKey == key) value.set(preferences.boolValue(key, false));
  });
}

}  // namespace tarvex::platform
