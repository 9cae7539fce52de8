// FS2000's own files: field reading, key matching, the title of an aircraft folder and the
// default aircraft, on real temporary folders.

#include "Fs2000Files.h"
#include "AppState.h"
#include "FaultyFileSystem.h"
#include "FieldReader.h"
#include "FileSystem.h"
#include "ForwardingFileSystem.h"
#include "ScriptedUi.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "Text.h"
#include "Utf16Bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace korvane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::FaultyFileSystem;
using test::TempDir;
using test::Utf16;

// Tests FS2000 file reading at three levels: FieldReader and KeyValue on bytes in memory,
// ReadAircraftTitle and ScanAircraftFile on one aircraft folder, and FindDefaultAircraft, which
// follows fs2000.cfg to the flight file and then to the AIRCRAFT folder whose title matches. The
// disk tests build real folders in a TempDir per test or per case, so files never carry over.
// Wrapping file systems inject one failed call or an endless file to test error handling and the
// byte bound. kSepText holds the path separator as text for joining the paths that the code under
// test is given.
const std::string kSepText(1, kSep);

// ---------------------------------------------------------------------------------------------
// Field reading

// Hands out bytes from memory a few at a time, so that fields and line ends cross reads.
class SmallPieceStream : public InputStream {
public:
    explicit SmallPieceStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        // Gives out at most three bytes per call and returns 0 once every byte is out. For
        // example, 7 bytes asked for 4096 at a time come as 3, 3, 1, then 0.
        const std::size_t count = std::min({n, std::size_t{3}, bytes_.size() - pos_});
        std::memcpy(buf, bytes_.data() + pos_, count);
        pos_ += count;
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

// Drains the reader until Next fails, then checks AtEnd. This lets every case also prove that the
// reader stopped at the end of the bytes and not at an error.
std::vector<std::string> AllFields(const std::string& bytes) {
    SmallPieceStream stream(bytes);
    FieldReader reader(stream);
    std::vector<std::string> fields;
    std::string field;
    while (reader.Next(field))
        fields.push_back(field);
    EXPECT_TRUE(reader.AtEnd());
    return fields;
}

TEST(Fs2000FieldReader, SplitsFieldsAsTheRunTimeReadsThem) {
    using Fields = std::vector<std::string>;
    // The expected values fix quote handling. A quote that opens a field protects commas until it
    // closes, and whatever follows the close up to the next comma is dropped. A quote after a key
    // keeps its quote marks, and the text after it is dropped up to the next comma, as " ; a" is.
    // A quote inside a value is plain text. Blanks alone still make one empty field, while no
    // bytes at all make no field.
    const struct {
        const char* Name;
        std::string Bytes;
        Fields Expected;
    } cases[] = {
        {"comma and CR LF", "a,b\r\nc", {"a", "b", "c"}},
        {"every line end", "a\rb\nc\r\nd\n", {"a", "b", "c", "d"}},
        {"leading blanks skipped, trailing kept", "  \tx , y\n", {"x ", "y"}},
        {"empty lines are empty fields", "\n\r\n", {"", ""}},
        {"comma before a line end", "a,\nb", {"a", "", "b"}},
        {"quoted field", "\"q, r\" dropped,next\n", {"q, r", "next"}},
        {"quote left open ends at the line end", "\"open, more\nnext", {"open, more", "next"}},
        {"comma cuts an unquoted title",
         "title=Boeing 737-400, Paint 1\r\n",
         {"title=Boeing 737-400", "Paint 1"}},
        {"quoted value after a key keeps its commas",
         "title = \"Foo, Bar\" ; a, b\nx",
         {"title = \"Foo, Bar\"", "b", "x"}},
        {"quote inside a value is plain text",
         "description=Skyhawk \"N\", more\n",
         {"description=Skyhawk \"N\"", "more"}},
        {"nothing", "", {}},
        {"blanks only", "  \t", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllFields(c.Bytes), c.Expected) << c.Name;
}

// Each 1 MiB run is cut to kMaxFieldBytes and the rest is skipped up to the comma or the end. The
// field after a cut is read whole, and so is the cut last field that has no line end.
TEST(Fs2000FieldReader, KeepsTheStartOfAnOverlongFieldAndReadsOn) {
    const std::string ascii(1 << 20, 'A');
    auto fields = AllFields(ascii + ",next\n" + ascii);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], std::string(FieldReader::kMaxFieldBytes, 'A'));
    EXPECT_EQ(fields[1], "next");
    EXPECT_EQ(fields[2].size(), FieldReader::kMaxFieldBytes);

    // "x" puts every two-byte character across an even byte count: the last one kept is whole.
    std::string accents = "x";
    // This gives 600001 bytes. A cut at exactly kMaxFieldBytes could split a two-byte character,
    // so the bounds allow the field to run up to three bytes past the limit to finish it.
    for (int i = 0; i < 300000; ++i)
        accents += "\xC3\xA9";
    fields = AllFields(accents + "\nafter");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_TRUE(IsValidUtf8(fields[0]));
    EXPECT_GE(fields[0].size(), FieldReader::kMaxFieldBytes);
    EXPECT_LE(fields[0].size(), FieldReader::kMaxFieldBytes + 3);
    EXPECT_EQ(fields[1], "after");
}

// Reading down the table: the key must be the whole word before "=". Blanks on either side of "="
// and before the key are skipped. A closed quote is unwrapped and keeps its inner blanks. An
// unclosed quote, or no quote, loses only its trailing blanks. An empty value gives "" rather than
// no value. Exact compares letter case, and AnyCase ignores it.
TEST(Fs2000FieldReader, MatchesKeysThroughBlanksAndQuotes) {
    using Value = std::optional<std::string>;
    const struct {
        std::string Field;
        const char* Key;
        KeyCase Case;
        Value Expected;
    } cases[] = {
        {"title=X", "title", KeyCase::Exact, "X"},
        {"title=Boeing 737-400", "title", KeyCase::Exact, "Boeing 737-400"},
        {"title = X", "title", KeyCase::Exact, "X"},
        {"title\t\t= X", "title", KeyCase::Exact, "X"},
        {"title     \t\t\t= Aerosoft A318", "title", KeyCase::Exact, "Aerosoft A318"},
        {"title =X", "title", KeyCase::Exact, "X"},
        {"  title=X", "title", KeyCase::Exact, "X"},
        {"title = \"Boeing 747-8i Asobo\"", "title", KeyCase::Exact, "Boeing 747-8i Asobo"},
        {"title=\"Foo, Bar\"", "title", KeyCase::Exact, "Foo, Bar"},
        {"title=\"Main Panel \"", "title", KeyCase::Exact, "Main Panel "},
        {"title=\"open quote  ", "title", KeyCase::Exact, "open quote"},
        {"title=KLM 738 Normal Screen  ", "title", KeyCase::Exact, "KLM 738 Normal Screen"},
        {"title=", "title", KeyCase::Exact, ""},
        {"Title=X", "title", KeyCase::Exact, std::nullopt},
        {"Title=X", "TITLE", KeyCase::AnyCase, "X"},
        {"tItLe = \"X\"", "TITLE", KeyCase::AnyCase, "X"},
        {"titles=X", "title", KeyCase::Exact, std::nullopt},
        {"title X", "title", KeyCase::Exact, std::nullopt},
        {"title", "title", KeyCase::Exact, std::nullopt},
        {";title=X", "title", KeyCase::Exact, std::nullopt},
        {"ui_title=X", "title", KeyCase::Exact, std::nullopt},
        {"SITUATION = PILOTS\\FLTSIM", "SITUATION", KeyCase::Exact, "PILOTS\\FLTSIM"},
        {"Aircraft=Cessna Skylane 182S", "Aircraft", KeyCase::Exact, "Cessna Skylane 182S"},
        {"aircraft=Cessna Skylane 182S", "Aircraft", KeyCase::Exact, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyValue(c.Field, c.Key, c.Case), c.Expected) << c.Field;
}

// ---------------------------------------------------------------------------------------------
// Fixtures on disk

// Writes size bytes of lines that hold no key the readers look for.
void WriteHugeFile(const fs::path& path, std::size_t size, const std::string& head) {
    // Builds one block of at least 1 MiB of lines and writes it repeatedly after head. The last
    // write is cut to what is left, so the file is exactly size bytes whenever head is shorter
    // than size, even if that cuts a line in half.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    std::string block;
    while (block.size() < (1u << 20))
        block += "model=\r\ntexture=Paint, more\r\n";
    std::size_t written = head.size();
    while (written < size) {
        const std::size_t n = std::min(block.size(), size - written);
        out.write(block.data(), static_cast<std::streamsize>(n));
        written += n;
    }
}

// Each test gets a fresh TempDir and a disk FileSystem over it.
class Fs2000FilesTest : public ::testing::Test {
protected:
    std::string Folder(const std::string& relative) const { return dir_.str() + relative; }

    // Writes to plane/ in the fixture's one folder and overwrites it on every call. A loop of
    // cases therefore reuses the same folder.
    std::string TitleOfFile(const std::string& bytes,
                            const std::string& fileName = "aircraft.cfg") {
        dir_.WriteFile("plane/" + fileName, bytes);
        return ReadAircraftTitle(*fso_, Folder("plane"));
    }

    TempDir dir_;
    std::unique_ptr<FileSystem> fso_ = CreateDiskFileSystem();
};

// ---------------------------------------------------------------------------------------------
// ReadAircraftTitle

struct TitleCase {
    const char* Name;
    std::string Bytes;
    std::string Title;
};

// Across the cases, only a section named exactly fltsim.0, in any letter case, opens the search. A
// title above the section is ignored, while the first title after it counts even inside a later
// section. The title key is matched in any case. The 60-byte title comes back whole. Each line is
// decoded on its own, so Windows-1252 and UTF-8 lines can share one file.
TEST_F(Fs2000FilesTest, ReadsTheFirstTitleAfterTheFirstSection) {
    const std::string sixty = "A Very Long Aircraft Title That Goes On Beyond Fifty Chars..";
    ASSERT_EQ(sixty.size(), 60u);
    const TitleCase cases[] = {
        {"usual file", "[fltsim.0]\r\ntitle=Cessna Skylane 182S\r\nmodel=\r\n",
         "Cessna Skylane 182S"},
        {"capital key", "[fltsim.0]\nTitle=Cessna Skylane 182S\n", "Cessna Skylane 182S"},
        {"upper-case section and key", "[FLTSIM.0]\nTITLE=Upper\n", "Upper"},
        {"comma ends the title", "[fltsim.0]\ntitle=Boeing 737-400, Paint 1\n", "Boeing 737-400"},
        {"longer than 50 characters, whole", "[fltsim.0]\ntitle=" + sixty + "\n", sixty},
        {"title before the section is not it", "title=Early\n[fltsim.0]\ntitle=Late\n", "Late"},
        {"section 0 after section 1", "[fltsim.1]\ntitle=One\n[fltsim.0]\ntitle=Zero\n", "Zero"},
        {"first title after the section, even in a later one",
         "[fltsim.0]\nmodel=\n[General]\nTitle=Later\n", "Later"},
        {"section header with a comment", "[fltsim.0]   // first\ntitle=X\n", "X"},
        {"commented-out key", "[fltsim.0]\n;title=Old\ntitle=New\n", "New"},
        {"quoted field", "[fltsim.0]\n\"title=Quoted, Whole\" x\n", "Quoted, Whole"},
        {"no final line end", "[fltsim.0]\ntitle=Last", "Last"},
        {"section 10 is not section 0", "[fltsim.10]\ntitle=Ten\n", ""},
        {"no section", "title=Lonely\n", ""},
        {"file ends before the title", "[fltsim.0]\nmodel=x\n", ""},
        {"empty file", "", ""},
        // Line ends.
        {"CR only", "[fltsim.0]\rtitle=Old Mac\rmodel=\r", "Old Mac"},
        {"mixed line ends", "// head\r\n[fltsim.0]\ntitle=Mixed\r\nmodel=\r", "Mixed"},
        // Encodings.
        {"Windows-1252", "[fltsim.0]\r\ntitle=Caf\xE9 Cr\xE8me \x80\r\n",
         "Caf\xC3\xA9 Cr\xC3\xA8me \xE2\x82\xAC"},
        {"UTF-8", "[fltsim.0]\ntitle=Caf\xC3\xA9\n", "Caf\xC3\xA9"},
        {"UTF-8 with mark", "\xEF\xBB\xBF[fltsim.0]\ntitle=Caf\xC3\xA9\n", "Caf\xC3\xA9"},
        {"UTF-8 and Windows-1252 lines", "// \xA9 1999\n[fltsim.0]\ntitle=\xC3\x89t\xC3\xA9\n",
         "\xC3\x89t\xC3\xA9"},
        {"UTF-16LE", Utf16(u"[fltsim.0]\r\ntitle=Caf\u00E9\r\n", true), "Caf\xC3\xA9"},
        {"UTF-16BE", Utf16(u"[fltsim.0]\r\ntitle=Caf\u00E9\r\n", false), "Caf\xC3\xA9"},
        // Keys written with blanks or quotes.
        {"blanks around =", "[fltsim.0]\ntitle = Spaced\n", "Spaced"},
        {"tabs before =", "[Fltsim.0]\ntitle\t\t\t\t\t= Jodel DR-1050\n", "Jodel DR-1050"},
        {"quoted with comment",
         "[FLTSIM.0]\r\ntitle = \"Boeing 747-8i Asobo\" ; Variation name\r\n",
         "Boeing 747-8i Asobo"},
        {"quoted with a comma", "[fltsim.0]\ntitle=\"Foo, Bar\"\n", "Foo, Bar"},
        {"capital quoted", "[FLTSIM.0]\nTitle=\"The BRG BR\"\n", "The BRG BR"},
        {"trailing blanks", "[fltsim.0]\r\ntitle=KLM 738 Normal Screen  \r\n",
         "KLM 738 Normal Screen"},
        // Bad input.
        {"NULs before the section", "\0\0\xFE\0\x01\n[fltsim.0]\ntitle=Found\n"s, "Found"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleOfFile(c.Bytes), c.Title) << c.Name;
}

// kNoPlane means the folder exists but has no aircraft.cfg, even if it holds sim.cfg. A missing
// folder, or a file with no fltsim.0 title, gives empty text instead.
TEST_F(Fs2000FilesTest, GivesNoPlaneOnlyForAFolderWithoutAircraftFile) {
    dir_.MakeDir("empty");
    EXPECT_EQ(ReadAircraftTitle(*fso_, Folder("empty")), kNoPlane);

    dir_.WriteFile("simobject/sim.cfg", "[fltsim.0]\ntitle=Probe\n");
    EXPECT_EQ(ReadAircraftTitle(*fso_, Folder("simobject")), kNoPlane);

    EXPECT_EQ(ReadAircraftTitle(*fso_, Folder("missing")), "");

    dir_.WriteFile("nosection/aircraft.cfg", "[General]\ntitle=X\n");
    EXPECT_EQ(ReadAircraftTitle(*fso_, Folder("nosection")), "");
}

// With the failure armed by FailAt(1), the first read gives empty text, not kNoPlane. The second
// read on the same wrapper finds the title, so one failed open does not stop later reads.
TEST_F(Fs2000FilesTest, AFileThatCannotBeOpenedHasNoTitle) {
    dir_.WriteFile("plane/aircraft.cfg", "[fltsim.0]\ntitle=Hidden\n");
    FaultyFileSystem faulty(*fso_);
    faulty.FailAt(1);
    EXPECT_EQ(ReadAircraftTitle(faulty, Folder("plane")), "");
    EXPECT_TRUE(faulty.Failed());
    EXPECT_EQ(ReadAircraftTitle(faulty, Folder("plane")), "Hidden");
}

TEST_F(Fs2000FilesTest, FindsTheAircraftFileWhateverItsLetterCase) {
    // Each spelling gets its own TempDir, so that on a file system blind to letter case the names
    // do not overwrite one another.
    for (const char* name : {"Aircraft.CFG", "AIRCRAFT.cfg", "aircraft.cfg"}) {
        TempDir dir;
        dir.WriteFile(std::string("plane/") + name, "[fltsim.0]\ntitle=Found\n");
        EXPECT_EQ(ReadAircraftTitle(*fso_, dir.str() + "plane"), "Found") << name;
    }
}

// A folder may hold the aircraft file under several spellings (only on a file system that
// tells letter case apart). Every reader takes the same one: the exact spelling when it is
// there, else the first spelling in byte order, as the resolution of any other path does.
// Elsewhere (Windows) each spelling written is the one file, holding the title written last,
// which the cases are laid out to make the same title.
TEST_F(Fs2000FilesTest, SeveralSpellingsOfTheAircraftFileGiveOneTitleToEveryReader) {
    struct Spelling {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Files; // name, title
        const char* Title;
    };
    const Spelling cases[] = {
        {"two other spellings",
         {{"Aircraft.cfg", "Mixed Case"}, {"AIRCRAFT.CFG", "Capitals"}},
         "Capitals"},
        {"the exact spelling among them",
         {{"Aircraft.cfg", "Mixed Case"}, {"AIRCRAFT.CFG", "Capitals"}, {"aircraft.cfg", "Exact"}},
         "Exact"},
        {"one other spelling", {{"aircraft.CFG", "Small Name"}}, "Small Name"},
    };
    for (const Spelling& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        for (const auto& [name, title] : c.Files)
            dir.WriteFile("Cat/plane/" + name, "[fltsim.0]\ntitle=" + title + "\n");
        // This confirms how the disk treats the names before the readers are checked: one file per
        // spelling only where letter case tells names apart.
        EXPECT_EQ(dir.Names("Cat/plane").size(), dir.TellsLetterCaseApart() ? c.Files.size() : 1u);

        EXPECT_EQ(ReadAircraftTitle(*fso_, dir.str() + "Cat" + kSepText + "plane"), c.Title);
        auto listed = fso_->SubFolders(dir.str() + "Cat");
        ASSERT_TRUE(listed.ok());
        ASSERT_EQ(listed->size(), 1u);
        // The folder is scanned as listed by SubFolders, not by the joined path. Both titles in
        // the scan must name the same file that ReadAircraftTitle chose.
        const AircraftFileScan scan = ScanAircraftFile(*fso_, listed->front(), true, true);
        EXPECT_TRUE(scan.Exists);
        EXPECT_EQ(scan.ListTitle, c.Title);
        EXPECT_EQ(scan.FirstTitle.value_or("(none)"), c.Title);
    }
}

// The file is opened with a first piece read ahead and read on in further pieces; the title is
// found wherever it lies against those pieces, also behind a long line that holds "title" and
// many commas, and whether the file is opened by its path or in the folder it was listed in.
TEST_F(Fs2000FilesTest, FindsTheTitleWhereverItLiesAgainstThePiecesRead) {
    std::vector<std::pair<std::string, std::string>> files; // what is before the section, name
    // The pads are clustered so that the section header and the title fall on either side of a
    // piece boundary. Pad 0 puts the section at the very start.
    for (const std::size_t pad :
         {0, 900, 930, 935, 940, 945, 948, 949, 950, 951, 952, 1000, 4080, 4096, 9000})
        files.emplace_back("// " + std::string(pad, 'x') + "\r\n",
                           "padded by " + std::to_string(pad));
    // Repeats ", and more, title" until the line passes 6000 bytes, giving a long line of fields
    // that hold the word title but no "title=".
    std::string commas = "description=the title of, this aircraft";
    while (commas.size() < 6000)
        commas += ", and more, title";
    files.emplace_back(commas + "\r\n", "a long line of fields naming the title");
    // The 3000 leading blanks are skipped as part of the field, so this title key stands before
    // the section. The field is cut at its comma.
    files.emplace_back(std::string(3000, ' ') + "title=Not This One, x\n",
                       "a title before the section");

    for (const auto& [head, name] : files) {
        SCOPED_TRACE(name);
        TempDir dir;
        // Without the padding line the section starts the file; with it, the section and the
        // title fall on either side of where the pieces part.
        const std::string bytes = head + "[fltsim.0]\r\ntitle=Piece Title\r\nmodel=\r\n";
        dir.WriteFile("Cat/plane/aircraft.cfg", bytes);
        EXPECT_EQ(ReadAircraftTitle(*fso_, dir.str() + "Cat" + kSepText + "plane"), "Piece Title");
        auto listed = fso_->SubFolders(dir.str() + "Cat");
        ASSERT_TRUE(listed.ok());
        ASSERT_EQ(listed->size(), 1u);
        EXPECT_EQ(ScanAircraftFile(*fso_, listed->front(), true, false).ListTitle, "Piece Title");
        const AircraftFileScan both = ScanAircraftFile(*fso_, listed->front(), true, true);
        EXPECT_EQ(both.ListTitle, "Piece Title");
        // Only the title above the section changes FirstTitle. ListTitle and ReadAircraftTitle
        // still take the title after [fltsim.0].
        const bool titleFirst = head.find("title=Not This One") != std::string::npos;
        EXPECT_EQ(both.FirstTitle.value_or("(none)"), titleFirst ? "Not This One" : "Piece Title");
    }
}

TEST_F(Fs2000FilesTest, BinaryGarbageGivesADefinedResult) {
    std::string garbage;
    // A fixed seed gives the same 100000 bytes on every run. The same garbage is tried with the
    // two UTF-16 byte-order marks in front and as plain NULs, and each must give empty text.
    unsigned state = 12345;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>((state >> 16) & 0xFF);
    }
    for (const std::string& bytes :
         {garbage, "\xFF\xFE" + garbage, "\xFE\xFF" + garbage, std::string(5000, '\0')}) {
        EXPECT_EQ(TitleOfFile(bytes), "");
    }
}

TEST_F(Fs2000FilesTest, AHugeFileWithoutTheKeyGivesEmptyText) {
    // 100 MiB of lines with no title after the section: the file is read to its end, which lies
    // within kMaxTextFileBytes.
    WriteHugeFile(dir_.path() / "huge" / "aircraft.cfg", 100u << 20, "[fltsim.0]\r\n");
    EXPECT_EQ(ReadAircraftTitle(*fso_, Folder("huge")), "");
}

TEST_F(Fs2000FilesTest, AMegabyteLineWithoutLineEndIsCutNotFatal) {
    const std::string mega(1u << 20, 'A');
    const std::string title = TitleOfFile("[fltsim.0]\ntitle=" + mega);
    // The line is one field cut at kMaxFieldBytes. Taking away the six bytes of "title=" leaves a
    // value of kMaxFieldBytes - 6 'A's.
    EXPECT_EQ(title, std::string(FieldReader::kMaxFieldBytes - 6, 'A'));

    // After a cut the rest of the overlong line is skipped, and the title on the next line is
    // still found.
    EXPECT_EQ(TitleOfFile("[fltsim.0]\ndescription=" + mega + "\ntitle=After\n"), "After");

    // Each byte 0xE9 comes out as the two bytes C3 A9. The checks show the value stays within
    // kMaxFieldBytes after that growth, ends on a whole character, and holds nothing else.
    const std::string accents = TitleOfFile("[fltsim.0]\ntitle=" + std::string(1u << 20, '\xE9'));
    EXPECT_TRUE(IsValidUtf8(accents));
    EXPECT_GT(accents.size(), FieldReader::kMaxFieldBytes - 16);
    EXPECT_LE(accents.size(), FieldReader::kMaxFieldBytes);
    EXPECT_EQ(accents.find_first_not_of("\xC3\xA9"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// FindDefaultAircraft

struct Aircraft {
    std::string Folder;
    std::string Cfg; // the aircraft file's bytes
    // Most aircraft use aircraft.cfg; a case sets another name to test spellings or sim.cfg.
    std::string FileName = "aircraft.cfg";
};

class Fs2000DefaultAircraftTest : public Fs2000FilesTest {
protected:
    // Lays out an FS2000 folder: fs2000.cfg, the default flight and the AIRCRAFT folder.
    void Build(const std::string& fs2000Cfg, const std::string& flightFile,
               const std::string& flight, const std::vector<Aircraft>& aircraft,
               const std::string& cfgName = "fs2000.cfg") {
        // The AIRCRAFT folder is always made, even with no aircraft. The flight file is written
        // only when it is named, so a case can leave it out.
        dir_.WriteFile("fs/" + cfgName, fs2000Cfg);
        if (!flightFile.empty())
            dir_.WriteFile("fs/" + flightFile, flight);
        dir_.MakeDir("fs/AIRCRAFT");
        for (const auto& a : aircraft)
            dir_.WriteFile("fs/AIRCRAFT/" + a.Folder + "/" + a.FileName, a.Cfg);
    }
    // FsPath ends in a separator, and so does AircraftPath. This is the form in which
    // FindDefaultAircraft reports FullPath.
    std::string FsPath() const { return Folder("fs") + kSepText; }
    std::string AircraftPath(const std::string& name) const {
        return FsPath() + "AIRCRAFT" + kSepText + name + kSepText;
    }
    AircraftEntry Find() { return FindDefaultAircraft(*fso_, FsPath()); }

    // Title and Path() are stored padded to fixed widths, so they are trimmed before being
    // compared with empty text. FullPath is compared as it is.
    static void ExpectNothing(const AircraftEntry& e, const char* why) {
        EXPECT_EQ(TrimRight(e.Title), "") << why;
        EXPECT_EQ(TrimRight(e.Path()), "") << why;
        EXPECT_EQ(e.FullPath, "") << why;
    }
};

// SITUATION names the flight without its extension: PILOTS\FLTSIM is read from PILOTS/FLTSIM.FLT,
// as Build lays it out.
const std::string kSituation = "[Main]\r\nSITUATION=PILOTS\\FLTSIM\r\n";
const std::string kFlight = "[Sim.0]\r\nAircraft=Cessna Skylane 182S\r\n";
const Aircraft kC182{"c182", "[fltsim.0]\r\ntitle=Cessna Skylane 182S\r\n"};
const Aircraft kB737{"b737", "[fltsim.0]\r\ntitle=Boeing 737-400\r\n"};

TEST_F(Fs2000DefaultAircraftTest, FindsTheFolderWhoseFirstTitleIsTheFlightsAircraft) {
    // b737 comes first, so a match cannot simply be the first folder written.
    Build(kSituation, "PILOTS/FLTSIM.FLT", kFlight, {kB737, kC182});
    const AircraftEntry found = Find();
    // Title is padded to kTitleWidth and Path() to kPathWidth. FullPath holds the unpadded path,
    // which ends in a separator.
    EXPECT_EQ(found.Title, FixedWidth("Cessna Skylane 182S", kTitleWidth));
    EXPECT_EQ(found.Title.size(), kTitleWidth);
    EXPECT_EQ(found.Path(), FixedWidth(AircraftPath("c182"), kPathWidth));
    EXPECT_EQ(found.FullPath, AircraftPath("c182"));
    EXPECT_EQ(TrimRight(found.Path()).back(), kSep);
}

TEST_F(Fs2000DefaultAircraftTest, FollowsAFlightInASubfolderOfPilots) {
    Build("SITUATION=PILOTS\\SUB\\FLTSIM\n", "PILOTS/SUB/FLTSIM.FLT", kFlight, {kC182});
    EXPECT_EQ(Find().FullPath, AircraftPath("c182"));
}

TEST_F(Fs2000DefaultAircraftTest, SkipsSituationsOutsidePilots) {
    // The SITUATION line outside PILOTS is passed over, and the later one inside PILOTS is used.
    Build("SITUATION=FLIGHTS\\OTHER\\FLTSIM\nSITUATION=PILOTS\\FLTSIM\n", "PILOTS/FLTSIM.FLT",
          kFlight, {kC182});
    EXPECT_EQ(Find().FullPath, AircraftPath("c182"));
}

TEST_F(Fs2000DefaultAircraftTest, FindsFilesWhateverTheirLetterCase) {
    // fs2000.cfg, the flight file and the aircraft file are each found under a spelling other than
    // the one the code looks for.
    Build(kSituation, "Pilots/fltsim.flt", kFlight,
          {{"C182", "[fltsim.0]\ntitle=Cessna Skylane 182S\n", "Aircraft.CFG"}}, "FS2000.CFG");
    EXPECT_EQ(TrimRight(Find().Title), "Cessna Skylane 182S");
}

TEST_F(Fs2000DefaultAircraftTest, ReadsKeysWrittenWithBlanksAndQuotes) {
    Build("[Main]\r\n  SITUATION = PILOTS\\FLTSIM\r\n", "PILOTS/FLTSIM.FLT",
          "[Sim.0]\r\nAircraft = \"Cessna Skylane 182S\" ; the default\r\n",
          {kB737, {"c182", "[fltsim.0]\r\ntitle\t\t= Cessna Skylane 182S  \r\n"}});
    EXPECT_EQ(Find().FullPath, AircraftPath("c182"));
}

TEST_F(Fs2000DefaultAircraftTest, MatchesTitlesAcrossEncodings) {
    // The flight file in Windows-1252, the aircraft file in UTF-16: both read as "Café Jet".
    Build(kSituation, "PILOTS/FLTSIM.FLT", "Aircraft=Caf\xE9 Jet\r\n",
          {kB737, {"cafe", Utf16(u"[fltsim.0]\r\ntitle=Caf\u00E9 Jet\r\n", true)}});
    const AircraftEntry found = Find();
    EXPECT_EQ(found.FullPath, AircraftPath("cafe"));
    EXPECT_EQ(TrimRight(found.Title), "Caf\xC3\xA9 Jet");
    // The padding counts characters, not bytes. "Café Jet" is 9 bytes but 8 characters, and it is
    // padded to kTitleWidth characters.
    EXPECT_EQ(CharCount(found.Title), kTitleWidth);
}

TEST_F(Fs2000DefaultAircraftTest, CutsTheCommaTitleInBothFiles) {
    // Both values are cut at the comma, so "Boeing 737-400" from the flight matches "Boeing
    // 737-400" from the aircraft file.
    Build(kSituation, "PILOTS/FLTSIM.FLT", "Aircraft=Boeing 737-400, Paint 1\n",
          {kC182, {"b737", "[fltsim.0]\ntitle=Boeing 737-400, Paint 1\n"}});
    const AircraftEntry found = Find();
    EXPECT_EQ(found.FullPath, AircraftPath("b737"));
    EXPECT_EQ(TrimRight(found.Title), "Boeing 737-400");
}

TEST_F(Fs2000DefaultAircraftTest, StoresTheFirstFiftyCharactersOfALongTitle) {
    const std::string sixty = "A Very Long Aircraft Title That Goes On Beyond Fifty Chars..";
    Build(kSituation, "PILOTS/FLTSIM.FLT", "Aircraft=" + sixty + "\n",
          {{"long", "[fltsim.0]\ntitle=" + sixty + "\n"}});
    const AircraftEntry found = Find();
    // The stored Title is the first 50 characters, filling kTitleWidth with no padding, while the
    // match used the whole title. ReadAircraftTitle returns all 60.
    EXPECT_EQ(found.Title, sixty.substr(0, 50));
    EXPECT_EQ(found.FullPath, AircraftPath("long"));
}

TEST_F(Fs2000DefaultAircraftTest, TakesOneOfTwoFoldersWithTheSameTitle) {
    Build(kSituation, "PILOTS/FLTSIM.FLT", kFlight, {{"first", kC182.Cfg}, {"second", kC182.Cfg}});
    const std::string path = Find().FullPath;
    // Either folder is accepted, since the order in which folders are listed is not fixed.
    EXPECT_TRUE(path == AircraftPath("first") || path == AircraftPath("second")) << path;
}

TEST_F(Fs2000DefaultAircraftTest, FindsNothingWhenAStepFails) {
    // Unlike ReadAircraftTitle, the keys here are matched only in their exact case: SITUATION,
    // PILOTS, Aircraft and the lower-case title. Only the first title in an aircraft file is
    // compared, and it must match whole and in case. Folders named FSFSCONV in any case are
    // skipped, and sim.cfg is not read. An empty flight title matches nothing, even an empty or
    // missing title.
    const struct {
        const char* Why;
        std::string Fs2000Cfg;
        std::string FlightFile;
        std::string Flight;
        std::vector<Aircraft> Planes;
    } cases[] = {
        {"no situation line", "[Main]\nPATH=x\n", "PILOTS/FLTSIM.FLT", kFlight, {kC182}},
        {"situation outside PILOTS only",
         "SITUATION=FLIGHTS\\OTHER\\FLTSIM\n",
         "FLIGHTS/OTHER/FLTSIM.FLT",
         kFlight,
         {kC182}},
        {"situation key in small letters",
         "situation=PILOTS\\FLTSIM\n",
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {kC182}},
        {"pilots in small letters",
         "SITUATION=pilots\\FLTSIM\n",
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {kC182}},
        {"flight file missing", kSituation, "", "", {kC182}},
        {"no Aircraft= line", kSituation, "PILOTS/FLTSIM.FLT", "[Sim.0]\nSim=Cessna\n", {kC182}},
        {"aircraft key in small letters",
         kSituation,
         "PILOTS/FLTSIM.FLT",
         "aircraft=Cessna Skylane 182S\n",
         {kC182}},
        {"empty default title",
         kSituation,
         "PILOTS/FLTSIM.FLT",
         "Aircraft=\n",
         {{"blank", "[fltsim.0]\ntitle=\n"}, {"notitle", "[fltsim.0]\n"}}},
        {"capital Title= only",
         kSituation,
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {{"c182", "[fltsim.0]\nTitle=Cessna Skylane 182S\n"}}},
        {"only the first title counts",
         kSituation,
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {{"c182", "[fltsim.0]\ntitle=Other\n[fltsim.1]\ntitle=Cessna Skylane 182S\n"}}},
        {"title differs in case",
         kSituation,
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {{"c182", "[fltsim.0]\ntitle=cessna skylane 182s\n"}}},
        {"title differs by a word",
         kSituation,
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {{"c182", "[fltsim.0]\ntitle=Cessna Skylane 182S Float\n"}}},
        {"only FSFSCONV holds it",
         kSituation,
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {{"fsfsconv", kC182.Cfg}, {"FsFsConv", kC182.Cfg}, kB737}},
        {"only a sim.cfg holds it",
         kSituation,
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {{"c182", kC182.Cfg, "sim.cfg"}}},
        {"binary fs2000.cfg",
         "\0\xFF\0\x01SITUATION\0=PILOTS"s,
         "PILOTS/FLTSIM.FLT",
         kFlight,
         {kC182}},
    };
    for (const auto& c : cases) {
        // Each case gets its own TempDir at its root, so no file from an earlier case can supply a
        // missing step.
        TempDir dir;
        dir.WriteFile("fs2000.cfg", c.Fs2000Cfg);
        if (!c.FlightFile.empty())
            dir.WriteFile(c.FlightFile, c.Flight);
        dir.MakeDir("AIRCRAFT");
        for (const auto& a : c.Planes)
            dir.WriteFile("AIRCRAFT/" + a.Folder + "/" + a.FileName, a.Cfg);
        ExpectNothing(FindDefaultAircraft(*fso_, dir.str()), c.Why);
    }
}

TEST_F(Fs2000DefaultAircraftTest, FindsNothingWithoutTheFs2000Files) {
    // The steps go from an empty test folder, to an empty fs folder, to a path that does not
    // exist, to a full layout whose empty AIRCRAFT folder is then removed.
    ExpectNothing(Find(), "empty folder");
    dir_.MakeDir("fs");
    ExpectNothing(Find(), "FS2000 folder without files");
    ExpectNothing(FindDefaultAircraft(*fso_, Folder("missing") + kSepText), "missing folder");
    Build(kSituation, "PILOTS/FLTSIM.FLT", kFlight, {});
    fs::remove(dir_.path() / "fs" / "AIRCRAFT");
    ExpectNothing(Find(), "no AIRCRAFT folder");
}

TEST_F(Fs2000DefaultAircraftTest, HugeFilesWithoutTheKeysFindNothing) {
    WriteHugeFile(dir_.path() / "fs" / "fs2000.cfg", 100u << 20, "[Main]\r\n");
    ExpectNothing(Find(), "huge fs2000.cfg");
    // The same bytes as the flight file: read to its end without an Aircraft= line.
    dir_.WriteFile("fs/PILOTS/keep", "");
    fs::rename(dir_.path() / "fs" / "fs2000.cfg", dir_.path() / "fs" / "PILOTS" / "FLTSIM.FLT");
    dir_.WriteFile("fs/fs2000.cfg", kSituation);
    dir_.WriteFile("fs/AIRCRAFT/c182/aircraft.cfg", kC182.Cfg);
    ExpectNothing(Find(), "huge flight file");
}

TEST_F(Fs2000DefaultAircraftTest, ALongLineWithoutLineEndFindsNothing) {
    // A flight name of 64 KiB names no file.
    Build("[Main]\r\nSITUATION=PILOTS\\" + std::string(1u << 20, 'F'), "PILOTS/FLTSIM.FLT", kFlight,
          {kC182});
    ExpectNothing(Find(), "megabyte situation line");
    // A title cut at 64 KiB matches no aircraft.
    Build(kSituation, "PILOTS/FLTSIM.FLT", "Aircraft=" + std::string(1u << 20, 'C'), {kC182});
    ExpectNothing(Find(), "megabyte aircraft line");
}

TEST_F(Fs2000DefaultAircraftTest, FillsTheApplicationState) {
    Build(kSituation, "PILOTS/FLTSIM.FLT", kFlight, {kB737, kC182});
    test::ScriptedUi ui;
    MemorySettingsStore settings;
    // AppState is given the disk, a scripted UI and in-memory settings. FsPath is set before the
    // call, since the state-based FindDefaultAircraft takes the folder from it.
    AppState state(*fso_, ui, settings, dir_.str());
    state.FsPath = FsPath();
    FindDefaultAircraft(state);
    EXPECT_EQ(state.DefaultAircraft.FullPath, AircraftPath("c182"));
    EXPECT_EQ(TrimRight(state.DefaultAircraft.Title), "Cessna Skylane 182S");
    // A successful search shows no message.
    EXPECT_TRUE(ui.Messages.empty());
}

} // namespace
} // namespace korvane

namespace {

// An aircraft file that never ends, as a link to /dev/zero or a file of the wrong kind would be:
// it hands out bytes with no line end for as long as it is read, and counts them.
class EndlessStream final : public korvane::InputStream {
public:
    // Served is owned by the file system that opened the stream, and every stream it opens adds to
    // that one counter. It must outlive the stream.
    explicit EndlessStream(std::uint64_t& served) : served_(served) {}
    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        // Always fills the whole buffer and never returns 0, so the reader must stop on its own.
        std::fill_n(buf, n, 'x');
        served_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    std::uint64_t& served_;
};

// Every file exists and reads without end.
class EndlessFiles final : public korvane::test::ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;
    std::uint64_t Served = 0;

    // Reporting every path as existing makes ReadAircraftTitle open an aircraft file inside a
    // folder that does not exist.
    bool FileExists(const std::string&) override { return true; }
    korvane::FsResult<std::unique_ptr<korvane::InputStream>> OpenRead(const std::string&) override {
        return std::unique_ptr<korvane::InputStream>(std::make_unique<EndlessStream>(Served));
    }
};

} // namespace

// Past its bound a file reads as if it ended there, so one file can hold the program only so
// long; the 100 MB files above stay within it.
TEST(Fs2000FileBound, AnEndlessFileIsReadUpToTheBoundAndNoFurther) {
    auto disk = korvane::CreateDiskFileSystem();
    // Only FileExists and OpenRead are replaced; every other call is forwarded to the disk.
    EndlessFiles endless(*disk);
    EXPECT_EQ(korvane::ReadAircraftTitle(endless, "/nowhere/plane"), "");
    // Served equal to kMaxTextFileBytes shows that no read asked for even one byte past the bound.
    EXPECT_EQ(endless.Served, korvane::kMaxTextFileBytes);
    // Keeps the 100 MiB files below the bound, so those tests read the files to their real end.
    static_assert(korvane::kMaxTextFileBytes > (100u << 20));
}
