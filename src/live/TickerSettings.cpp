/*
 * Reads and writes the ticker texts, speeds and run flags as named values in the settings store.
 * Speeds are clamped to 15..100 both when loaded and when stored.
 */
#include "live/TickerSettings.h"

#include "core/SettingsStore.h"

#include <algorithm>

namespace vamok {

namespace {

int Speed(const char* name, int fallback)
{
    // A missing value gives the fallback, and both are clamped: a stored 5 gives 15, a stored 250
    // gives 100.
    return std::clamp(Settings().readInt("", name).value_or(fallback), kMinTickSpeed, kMaxTickSpeed);
}

const char* RunsName(bool upper) { return upper ? "NOLTObenAktiv" : "NOLTUntenAktiv"; }

} // namespace

TickerSettings LoadTickerSettings(const TickerSettings& presets)
{
    TickerSettings s = presets;
    s.upperText = Settings().readText("", "NOLauftextOben").value_or(s.upperText);
    s.lowerText = Settings().readText("", "NOLauftextUnten").value_or(s.lowerText);
    s.upperSpeedMs = Speed("NOTickSpeedOben", s.upperSpeedMs);
    s.lowerSpeedMs = Speed("NOTickSpeedUnten", s.lowerSpeedMs);
    return s;
}

void StoreTickerSettings(const TickerSettings& s)
{
    Settings().writeText("", "NOLauftextOben", s.upperText);
    Settings().writeText("", "NOLauftextUnten", s.lowerText);
    Settings().writeInt("", "NOTickSpeedOben", std::clamp(s.upperSpeedMs, kMinTickSpeed, kMaxTickSpeed));
    Settings().writeInt("", "NOTickSpeedUnten", std::clamp(s.lowerSpeedMs, kMinTickSpeed, kMaxTickSpeed));
}

std::optional<bool> LoadTickerRuns(bool upper)
{
    // The existence check makes a missing flag return nothing instead of a default, so the menu
    // keeps its own setting.
    if (!Settings().exists("", RunsName(upper)))
        return std::nullopt;
    return Settings().flag(RunsName(upper));
}

void StoreTickerRuns(bool upper, bool runs)
{
    Settings().writeInt("", RunsName(upper), runs ? 1 : 0);
}

} // namespace vamok
