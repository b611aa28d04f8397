#pragma once
#include "platform/storage/DirectoryStorage.hpp"

namespace vl {

// The save directory in the browser: a folder of the page's file system kept in IndexedDB.
// Writes land in memory at once; Flush copies them to IndexedDB in the background, and the page
// runs one more copy when a flush is asked for while one is under way, so the last save always lands.
class WebStorage : public DirectoryStorage {
public:
    using DirectoryStorage::DirectoryStorage;
    void Flush() override;
};

}  // namespace vl
