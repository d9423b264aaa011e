#pragma once

namespace spanfall {

/// The browser keeps the game's data folder in IndexedDB: the page mounts it before the game
/// starts, and every write that lands there (a committed store write, a replaced file) asks
/// for a copy to IndexedDB here. The copies of one frame's writes go as one, right after that
/// frame. Elsewhere files are already on disk and this does nothing.
struct BrowserStorage {
    static void WriteLanded();
};

} // namespace spanfall
