#pragma once
// The category catalog QOR.DAT: one 34-byte record per category number, no header.
//
//   offset 0, 30 bytes: Name in Windows-1252, padded with spaces
//   offset 30, 2 bytes: Active, little-endian signed 16-bit, FFFFh true
//   offset 32, 2 bytes: Deleted, likewise

#include "AppState.h"
#include "FileSystem.h"

#include <string>
#include <vector>

namespace korvane {

inline constexpr std::size_t kRecordSize = 34;
inline constexpr int kMaxListedCategories = 100;
inline constexpr const char* kFirstCategoryName = "FS Aircraft";

// The 34 bytes of a record, and back.
std::string EncodeCategoryRecord(const CategoryRecord& record);
CategoryRecord DecodeCategoryRecord(const std::string& bytes);

// All the whole records of a catalog file's bytes; a trailing partial record is ignored.
std::vector<CategoryRecord> DecodeCatalog(const std::string& bytes);

// Reads the catalog. Fails when it cannot be read.
FsResult<std::vector<CategoryRecord>> ReadCatalog(AppState& state);

// Writes record 1 "FS Aircraft" (active) of a new QOR.DAT and the empty marker file
// "FS Aircraft.QOR" in AIRCRAFT.
FsStatus CreateCatalog(AppState& state);

// Fills CatLst(pane) from the catalog and rebuilds Categories; enables Create Category while the
// left list has fewer than 100 lines.
FsStatus LoadCategoryList(AppState& state, int pane);

// Writes one record under its number.
FsStatus WriteCategory(AppState& state, int number, const CategoryRecord& record);

// The number a new category takes: the first deleted record, else the one after the last.
int FirstFreeCategoryNumber(const std::vector<CategoryRecord>& records);

// Stores a new category in the first free record (or a new one at the end) and returns its
// number.
FsResult<int> AddCategory(AppState& state, const std::string& name);

// The line a category list shows for a record.
std::string CategoryLine(const CategoryRecord& record);

} // namespace korvane
