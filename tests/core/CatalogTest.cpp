/*
 * Tests the category catalog QOR.DAT, a run of 34-byte records, each a 30-byte blank-padded name
 * followed by an active flag and a deleted flag of two bytes each. Each test lays out an FS2000
 * folder, writes raw catalog bytes, then calls CreateCatalog, LoadCategoryList or AddCategory on
 * the shared harness state. It checks both the bytes on disk and the list control filled for the
 * chosen pane. Listed entries carry their 1-based record number as item data, and deleted records
 * are hidden but keep their slot.
 */
#include "Catalog.h"

#include "Fs2000Fixture.h"
#include "Text.h"

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::test;

namespace {

// Builds one raw record: the name is padded with blanks or cut to 30 bytes, then each flag becomes
// two 0xFF bytes when set or two zero bytes when clear, giving 34 bytes.
std::string Record(const std::string& cp1252Name, bool active, bool deleted) {
    std::string name = cp1252Name;
    name.resize(30, ' ');
    name += active ? std::string("\xFF\xFF", 2) : std::string("\0\0", 2);
    name += deleted ? std::string("\xFF\xFF", 2) : std::string("\0\0", 2);
    return name;
}

class CatalogTest : public ::testing::Test {
protected:
    // The catalog calls find their files through State.FsPath, so it must point at the laid-out
    // folder before any test body runs.
    void SetUp() override {
        LayOutFs2000(h.Fs);
        h.State.FsPath = h.Fs.str();
    }
    void WriteCatalog(const std::string& bytes) { h.Data.WriteFile("QOR.DAT", bytes); }
    std::string Catalog() const { return h.Data.ReadFile("QOR.DAT"); }

    Fs2000Harness h;
};

} // namespace

TEST_F(CatalogTest, TheFirstCatalogIsExactlyOneActiveRecordAndAMarker) {
    ASSERT_TRUE(CreateCatalog(h.State));
    // 11 name bytes plus 19 blanks fill the 30-byte name, then the active flag is set and the
    // deleted flag is clear.
    const std::string expected =
        std::string("FS Aircraft") + std::string(19, ' ') + std::string("\xFF\xFF\x00\x00", 4);
    EXPECT_EQ(Catalog(), expected);
    EXPECT_EQ(Catalog().size(), 34u);
    EXPECT_TRUE(std::filesystem::exists(h.Fs.path() / "AIRCRAFT" / "FS Aircraft.QOR"));
    EXPECT_EQ(std::filesystem::file_size(h.Fs.path() / "AIRCRAFT" / "FS Aircraft.QOR"), 0u);

    ASSERT_TRUE(LoadCategoryList(h.State, 0));
    ASSERT_EQ(h.State.Controls.CatLst[0].ListCount(), 1);
    EXPECT_EQ(h.State.Controls.CatLst[0].Text(0), "FS Aircraft [FS ACTIVE]");
    // Item data is the 1-based record number, not the position in the list.
    EXPECT_EQ(h.State.Controls.CatLst[0].ItemData(0), 1);
}

TEST_F(CatalogTest, FreeRecordsAreSkippedAndReusedFirst) {
    WriteCatalog(Record("FS Aircraft", true, false) + Record("Props", false, true) +
                 Record("Jets", false, false));
    ASSERT_TRUE(LoadCategoryList(h.State, 1));
    const auto& list = h.State.Controls.CatLst[1];
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.Text(0), "FS Aircraft [FS ACTIVE]");
    EXPECT_EQ(list.ItemData(0), 1);
    EXPECT_EQ(list.Text(1), "Jets");
    EXPECT_EQ(list.ItemData(1), 3);
    EXPECT_EQ(h.State.Categories.Count(), 3);
    // The deleted record is still loaded into Categories, so the count of 3 includes it while the
    // list shows only 2.
    EXPECT_NE(h.State.Categories(2).Deleted, 0);

    // Slot 2 is the first free record, so it is overwritten at byte offset 34 and the file stays 3
    // × 34 = 102 bytes.
    auto number = AddCategory(h.State, "Gliders");
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, 2);
    EXPECT_EQ(Catalog().substr(34, 34), Record("Gliders", false, false));
    EXPECT_EQ(Catalog().size(), 102u);

    // With no free slot left, the new record is appended as number 4, making 4 × 34 = 136 bytes.
    auto next = AddCategory(h.State, "Helicopters");
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, 4);
    EXPECT_EQ(Catalog().size(), 136u);
}

TEST_F(CatalogTest, NamesAreCutToThirtyCharactersAndStoredInWindows1252) {
    WriteCatalog(Record("FS Aircraft", true, false));
    auto number = AddCategory(h.State, "Avions de ligne très très longs du monde");
    ASSERT_TRUE(number);
    const std::string stored = Catalog().substr(34, 30);
    // Each 'è' is stored as the single byte 0xE8, so the cut falls after 30 Windows-1252 bytes
    // rather than 30 UTF-8 bytes.
    EXPECT_EQ(stored, "Avions de ligne tr\xE8s tr\xE8s long");
    ASSERT_TRUE(LoadCategoryList(h.State, 0));
    EXPECT_EQ(TrimRight(h.State.Categories(2).Name), "Avions de ligne très très long");
}

TEST_F(CatalogTest, TrailingBlanksAreNotPartOfTheName) {
    WriteCatalog(Record("FS Aircraft", true, false) + Record("Jets   ", false, false));
    ASSERT_TRUE(LoadCategoryList(h.State, 0));
    EXPECT_EQ(h.State.Controls.CatLst[0].Text(1), "Jets");
}

TEST_F(CatalogTest, CreateCategoryIsEnabledBelowOneHundredListedLines) {
    // The deleted record makes 100 records on disk, yet only the 99 live ones count toward the
    // limit.
    std::string bytes = Record("Free", false, true); // free records do not count
    for (int i = 0; i < 99; ++i)
        bytes += Record("Cat " + std::to_string(i), i == 0, false);
    WriteCatalog(bytes);
    ASSERT_TRUE(LoadCategoryList(h.State, 0));
    EXPECT_TRUE(h.State.Controls.CatCmd[0].Enabled);

    WriteCatalog(bytes + Record("Cat 99", false, false));
    ASSERT_TRUE(LoadCategoryList(h.State, 0));
    EXPECT_FALSE(h.State.Controls.CatCmd[0].Enabled);
    // The test always looks at the left list, whichever pane was filled.
    WriteCatalog(Record("Only", true, false));
    ASSERT_TRUE(LoadCategoryList(h.State, 1));
    EXPECT_FALSE(h.State.Controls.CatCmd[0].Enabled);
}

TEST_F(CatalogTest, CategoryNumberOneHundredIsPossible) {
    std::string bytes;
    for (int i = 0; i < 99; ++i)
        bytes += Record("Cat " + std::to_string(i), i == 0, false);
    WriteCatalog(bytes);
    auto number = AddCategory(h.State, "Hundredth");
    ASSERT_TRUE(number);
    // With 99 records on disk, the new one is appended as number 100, and 100 × 34 = 3400 bytes.
    EXPECT_EQ(*number, 100);
    EXPECT_EQ(Catalog().size(), 3400u);
}

TEST_F(CatalogTest, ATrailingPartialRecordIsIgnoredAndNotRewrittenByReading) {
    // The three trailing bytes are too few to form a record, so they are not counted.
    const std::string bytes = Record("FS Aircraft", true, false) + std::string("Jet", 3);
    WriteCatalog(bytes);
    ASSERT_TRUE(LoadCategoryList(h.State, 0));
    EXPECT_EQ(h.State.Categories.Count(), 1);
    EXPECT_EQ(h.State.Controls.CatLst[0].ListCount(), 1);
    // Loading must leave the file byte for byte as it was, including the partial tail.
    EXPECT_EQ(Catalog(), bytes);
    // A new category takes the place of the partial record.
    auto number = AddCategory(h.State, "Jets");
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, 2);
    // The new record is written at offset 34 over the three partial bytes, giving 2 × 34 = 68
    // bytes.
    EXPECT_EQ(Catalog().size(), 68u);
}

TEST_F(CatalogTest, AnUnreadableCatalogIsReportedAsAFailure) {
    // No QOR.DAT at all: reading fails with a reason, and the list is left empty.
    auto loaded = LoadCategoryList(h.State, 0);
    ASSERT_FALSE(loaded);
    EXPECT_FALSE(loaded.error().Reason.empty());
    EXPECT_EQ(h.State.Controls.CatLst[0].ListCount(), 0);
    EXPECT_EQ(h.State.Categories.Count(), 0);
}

TEST(CatalogRecord, EncodesAndDecodesEveryFlagValue) {
    struct Case {
        std::int16_t active, deleted;
    } cases[] = {{-1, 0}, {0, -1}, {0, 0}, {1, 2}};
    for (const auto& c : cases) {
        CategoryRecord record{FixedWidth("Jets", kNameWidth), c.active, c.deleted};
        std::string bytes = EncodeCategoryRecord(record);
        ASSERT_EQ(bytes.size(), kRecordSize);
        CategoryRecord back = DecodeCategoryRecord(bytes);
        EXPECT_EQ(back.Active, c.active);
        EXPECT_EQ(back.Deleted, c.deleted);
        EXPECT_EQ(TrimRight(back.Name), "Jets");
    }
}
