// NativeFolder's parts that are the same on every system; the listing itself is in
// NativeFolderPosix.cpp and NativeFolderWindows.cpp.

#include "NativeFolder.h"

#include <atomic>

namespace korvane {

namespace {
std::atomic<long> g_listings{0};
} // namespace

long NativeFolder::ListingsMade() {
    return g_listings.load(std::memory_order_relaxed);
}

void NativeFolder::CountListing() {
    g_listings.fetch_add(1, std::memory_order_relaxed);
}

namespace fs = std::filesystem;

NativeFolder::~NativeFolder() {
    Close();
}

} // namespace korvane
