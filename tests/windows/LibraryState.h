#pragma once
// A fresh program state for a window test on the type library: comma
// decimals, an empty settings store, the library folder `folder` and in
// the library the predefined type alone.
#include "core/AppState.h"
#include "core/MemorySettingsStore.h"
#include "types/TypeDefaults.h"
#include "types/TypeLibrary.h"

#include <memory>
#include <string>

inline void ResetStateWithLibraryIn(const std::string& folder)
{
    vamok::App() = vamok::AppState{};
    vamok::App().DecimalSep = ',';
    vamok::App().AppDataPath = folder;
    vamok::SetSettingsStore(std::make_unique<vamok::MemorySettingsStore>());
    vamok::ResetPCTypes();
    vamok::PCTypes().push_back(vamok::DefaultType());
}
