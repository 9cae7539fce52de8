/*
 * Reads and writes the category catalog file at CatalogPath as fixed-size records: a 30-byte
 * CP1252 name padded with spaces, then Active and Deleted as little-endian 16-bit values.
 * ReadCatalog decodes the whole file, and LoadCategoryList puts the result into state.Categories
 * and one category list. WriteCategory and AddCategory rewrite a single record in place. Record
 * numbers start at 1.
 */
#include "Catalog.h"

#include "AircraftLists.h"
#include "Text.h"

namespace korvane {

namespace {

// Enough for 32767 records, the most a 16-bit category number can address; a larger file is not
// a catalog of this program and is read no further.
constexpr std::uint64_t kMaxCatalogBytes = kRecordSize * 32767;

// The low byte comes first, so kTrue (-1) is written as 0xFF 0xFF and 1 as 0x01 0x00.
void PutInt16(std::string& out, std::int16_t value) {
    auto u = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
}

// The caller must make sure bytes holds both at and at+1. For example, 0xFF 0xFF reads back as -1.
std::int16_t GetInt16(const std::string& bytes, std::size_t at) {
    auto lo = static_cast<unsigned char>(bytes[at]);
    auto hi = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

} // namespace

std::string EncodeCategoryRecord(const CategoryRecord& record) {
    // The name is converted to CP1252 before padding, so the width counts file bytes, and resize
    // cuts a longer name. The record is kNameWidth + 4 bytes.
    std::string name = Utf8ToCp1252(TrimRight(record.Name));
    name.resize(kNameWidth, ' ');
    std::string out = name;
    PutInt16(out, record.Active);
    PutInt16(out, record.Deleted);
    return out;
}

CategoryRecord DecodeCategoryRecord(const std::string& bytes) {
    CategoryRecord record;
    // Converting back to UTF-8 can take more than 30 bytes, so FixedWidth brings the name back to
    // the display width. The bytes must hold at least 34, the offsets of the two fields.
    record.Name = FixedWidth(Cp1252ToUtf8(bytes.substr(0, kNameWidth)), kNameWidth);
    record.Active = GetInt16(bytes, 30);
    record.Deleted = GetInt16(bytes, 32);
    return record;
}

std::vector<CategoryRecord> DecodeCatalog(const std::string& bytes) {
    std::vector<CategoryRecord> records;
    // Trailing bytes too few for a whole record are ignored.
    std::size_t count = bytes.size() / kRecordSize;
    records.reserve(count);
    for (std::size_t n = 0; n < count; ++n)
        records.push_back(DecodeCategoryRecord(bytes.substr(n * kRecordSize, kRecordSize)));
    return records;
}

FsResult<std::vector<CategoryRecord>> ReadCatalog(AppState& state) {
    auto bytes = state.Fso.ReadFile(state.CatalogPath(), kMaxCatalogBytes);
    if (!bytes)
        return bytes.error();
    return DecodeCatalog(*bytes);
}

FsStatus CreateCatalog(AppState& state) {
    // A new catalog holds one active record. The empty marker file is created in AIRCRAFT only
    // after that record was written.
    CategoryRecord first{FixedWidth(kFirstCategoryName, kNameWidth), kTrue, kFalse};
    if (auto written = state.Fso.WriteFile(state.CatalogPath(), EncodeCategoryRecord(first));
        !written)
        return written;
    return state.Fso.CreateEmptyFile(state.FsPath + kAircraftFolder + kSep + kFirstCategoryName +
                                     ".QOR");
}

std::string CategoryLine(const CategoryRecord& record) {
    std::string line = TrimRight(record.Name);
    if (record.Active != 0)
        line += " [FS ACTIVE]";
    return line;
}

FsStatus LoadCategoryList(AppState& state, int pane) {
    ListModel& list = state.Controls.CatLst.at(static_cast<std::size_t>(pane));
    FsStatus status;
    {
        ListModel::UpdateGuard batch(list);
        list.Clear();
        auto records = ReadCatalog(state);
        if (records) {
            state.Categories.Assign(std::move(*records));
            for (int n = 1; n <= state.Categories.Count(); ++n) {
                const CategoryRecord& record = state.Categories(n);
                if (record.Deleted != 0)
                    continue;
                state.MsgText = CategoryLine(record);
                list.AddItem(state.MsgText, n);
            }
        } else {
            state.Categories.Assign({});
            status = records.status();
        }
    }
    // The first category command is enabled only while fewer than kMaxListedCategories lines are
    // listed. After a failed read the list is empty, so it is enabled.
    state.Controls.CatCmd[0].SetEnabled(state.Controls.CatLst[0].ListCount() <
                                        kMaxListedCategories);
    return status;
}

FsStatus WriteCategory(AppState& state, int number, const CategoryRecord& record) {
    // The offset is (number - 1) records, so record 3 starts at 2 * kRecordSize.
    return state.Fso.WriteAt(state.CatalogPath(),
                             static_cast<std::uint64_t>(number - 1) * kRecordSize,
                             EncodeCategoryRecord(record));
}

// The first deleted record is reused, otherwise the number is one past the end. Flags {0,1,0} give
// 2, and three live records give 4.
int FirstFreeCategoryNumber(const std::vector<CategoryRecord>& records) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].Deleted != 0)
            return static_cast<int>(i) + 1;
    return static_cast<int>(records.size()) + 1;
}

FsResult<int> AddCategory(AppState& state, const std::string& name) {
    // The number is chosen from the file as it is now read, not from state.Categories. Neither
    // state.Categories nor the lists are updated here.
    auto records = ReadCatalog(state);
    if (!records)
        return records.error();
    const int number = FirstFreeCategoryNumber(*records);
    CategoryRecord record{FixedWidth(name, kNameWidth), kFalse, kFalse};
    if (auto written = WriteCategory(state, number, record); !written)
        return written.error();
    return number;
}

} // namespace korvane
