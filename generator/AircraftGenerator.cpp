/*
 * Builds the aircraft folders of a generated test tree: PlanAircraft turns an index and a
 * SeededRandom into an AircraftPlan holding the folder name, the cfg name and bytes, the title the
 * program should list and the pictures to write. Indices below ShowcaseCount take a fixed
 * kShowcase entry, each carrying one awkward spelling, encoding or layout; later indices draw
 * model, livery, title pattern, folder style and Look from the tables. ComposeCfg joins header,
 * fltsim sections and the flight sections as text and hands them to EncodeText with the look's
 * encoding and line ends. A seed gives the same tree only while every rng draw happens in the same
 * order.
 */
#include "AircraftGenerator.h"

#include "Text.h"
#include "TextFileBytes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace korvane::generator {
namespace {

// The kind decides what OtherSections writes: helicopters get category Helicopter and no flaps,
// gliders get no flaps and stop before the engine sections, and engine_type is 0 for pistons, 1
// for jets and 5 for the rest.
enum class Kind { Piston, Turboprop, Jet, Helicopter, Glider };

// Maker and Name form the maker name used in titles and headers; Sim fills sim=, the kb_ keys and
// two folder styles; Code gives atc_model and the Code folder style, and is the key by which
// showcase entries find their model.
struct Model {
    std::string_view Maker;
    std::string_view Name;
    std::string_view Sim;
    std::string_view Code;
    Kind Type;
};

constexpr std::array<Model, 44> kModels = {{
    {"Beechcraft", "Baron 58", "Beech_Baron_58", "BE58", Kind::Piston},
    {"Beechcraft", "King Air 350", "Beech_KingAir_350", "B350", Kind::Turboprop},
    {"Piper", "J-3 Cub", "Piper_J3_Cub", "J3", Kind::Piston},
    {"Piper", "PA-28-161 Warrior II", "Piper_PA28", "PA28", Kind::Piston},
    {"Mooney", "M20M Bravo", "Mooney_Bravo", "M20", Kind::Piston},
    {"Learjet", "45", "Learjet45", "LJ45", Kind::Jet},
    {"Boeing", "737-400", "Boeing737-400", "B734", Kind::Jet},
    {"Boeing", "747-400", "Boeing747-400", "B744", Kind::Jet},
    {"Boeing", "777-300", "Boeing777-300", "B773", Kind::Jet},
    {"Airbus", "A320-211", "Airbus_A320", "A320", Kind::Jet},
    {"Airbus", "A321-100", "Airbus_A321", "A321", Kind::Jet},
    {"Bell", "206B JetRanger III", "Bell_206B", "B06", Kind::Helicopter},
    {"Schweizer", "SGS 2-32", "Schweizer_SGS232", "S232", Kind::Glider},
    {"Extra", "300S", "Extra300S", "E300", Kind::Piston},
    {"Sopwith", "Camel F.1", "Sopwith_Camel", "CAML", Kind::Piston},
    {"Aérospatiale/BAC", "Concorde", "Concorde", "CONC", Kind::Jet},
    {"de Havilland Canada", "DHC-2 Beaver", "DHC2_Beaver", "DHC2", Kind::Piston},
    {"de Havilland Canada", "Dash 8-100", "Dash8_100", "DH8A", Kind::Turboprop},
    {"Cessna", "172R Skyhawk", "Cessna172R", "C172", Kind::Piston},
    {"Cessna", "Citation X", "CitationX", "C750", Kind::Jet},
    {"Douglas", "DC-3", "Douglas_DC3", "DC3", Kind::Piston},
    {"Lockheed", "L-1049 Super Constellation", "Lockheed_L1049", "CONI", Kind::Piston},
    {"Fokker", "F27 Friendship", "Fokker_F27", "F27", Kind::Turboprop},
    {"ATR", "72-500", "ATR72", "AT75", Kind::Turboprop},
    {"Dassault", "Falcon 50", "Falcon50", "FA50", Kind::Jet},
    {"Socata", "TB-20 Trinidad", "Socata_TB20", "TB20", Kind::Piston},
    {"Robin", "DR400 Régent", "Robin_DR400", "DR40", Kind::Piston},
    {"Jodel", "D.112 Club", "Jodel_D112", "D11", Kind::Piston},
    {"Pilatus", "PC-6 Turbo Porter", "Pilatus_PC6", "PC6T", Kind::Turboprop},
    {"Dornier", "Do 27", "Dornier_Do27", "DO27", Kind::Piston},
    {"Grumman", "G-21 Goose", "Grumman_Goose", "G21", Kind::Piston},
    {"Saab", "340B", "Saab340B", "SF34", Kind::Turboprop},
    {"Embraer", "EMB-110 Bandeirante", "Embraer_EMB110", "E110", Kind::Turboprop},
    {"Antonov", "An-2", "Antonov_An2", "AN2", Kind::Piston},
    {"Tupolev", "Tu-154M", "Tupolev_Tu154M", "T154", Kind::Jet},
    {"Zlín", "Z-526 Trenér", "Zlin_Z526", "Z26", Kind::Piston},
    {"Bölkow", "Bo 105", "Bolkow_Bo105", "B105", Kind::Helicopter},
    {"Aérospatiale", "SA 316 Alouette III", "Alouette_III", "ALO3", Kind::Helicopter},
    {"Fieseler", "Fi 156 Storch", "Fieseler_Storch", "F156", Kind::Piston},
    {"Sud Aviation", "SE 210 Caravelle", "Caravelle", "S210", Kind::Jet},
    {"Britten-Norman", "BN-2 Islander", "BN2_Islander", "BN2P", Kind::Piston},
    {"Let", "L-410 Turbolet", "Let_L410", "L410", Kind::Turboprop},
    {"Mitsubishi", "MU-2B Marquise", "Mitsubishi_MU2", "MU2", Kind::Turboprop},
    {"Sikorsky", "S-76C", "Sikorsky_S76", "S76", Kind::Helicopter},
}};

// Random aircraft and extra variants draw their liveries from here; entries such as ’, – and €
// fall in Windows-1252's 80h–9Fh range, so randomly drawn aircraft can carry those bytes as well.
constexpr std::array<std::string_view, 46> kLiveries = {
    "Air France",
    "Lufthansa",
    "KLM",
    "Swissair",
    "Iberia",
    "Sabena",
    "Condor",
    "Air Inter",
    "Aer Lingus",
    "SAS",
    "Alitalia",
    "Luxair",
    "Lauda Air",
    "Tyrolean",
    "Malév",
    "Régional",
    "Brit Air",
    "Crossair",
    "Olympic",
    "Finnair",
    "Ryanair €9 Fares",
    "Aéroclub de Genève",
    "Düsseldorf Flugschule",
    "Øresund Air",
    "Café Express",
    "Señor Frog’s",
    "Team Rot–Weiß",
    "N172SP",
    "D-EFUN",
    "F-GHQA",
    "G-BOAC",
    "HB-IPV",
    "OO-SFM",
    "Red & White",
    "Paint1",
    "Paint 2",
    "Silver",
    "Police",
    "Air Ambulance",
    "Coast Guard",
    "Marine Nationale",
    "Luftwaffe",
    "Armée de l’Air",
    "FSD ©2000",
    "TAP Air Portugal",
    "Crossair Jubilée",
};

// The author drawn from this list appears in the header, in every description and in the comment
// of QuotedComment titles.
constexpr std::array<std::string_view, 10> kAuthors = {
    "Jean-Pierre Lefèvre", "Hans Müller", "Bob Smith", "FS Design Team", "Mike Flyer",
    "Ingrid Söderström",   "Paolo Rossi", "Ana Núñez", "Tom O'Brien",    "Kees van Dijk",
};

enum class TitlePattern {
    MakerName,             // Boeing 737-400
    MakerNameLivery,       // Boeing 737-400 Lufthansa
    NameLivery,            // 737-400 Lufthansa
    MakerNameDashLivery,   // Boeing 737-400 - Lufthansa
    MakerNameEnDashLivery, // Boeing 737-400 – Lufthansa
    MakerNameParenLivery,  // Boeing 737-400 (Lufthansa)
};

enum class SectionSpelling { Lower, Upper, Capital };
// TitleLine builds the title line from these spellings; Quoted and QuotedComment also make
// FltsimSection quote the ui_ values.
enum class TitleKey { Plain, Capital, Upper, Spaced, Tabbed, Quoted, QuotedComment, Indented };
enum class SectionOrder { Normal, Reverse, ZeroLast };
enum class Header { None, Semicolon, Slashes, Stars };
enum class FolderStyle { Underscore, Code, Upper, Spaced, Joined };

// The defaults describe the plainest file, Windows-1252 with CR LF, a semicolon header and two
// variants, so a showcase entry sets only the field of its feature.
struct Look {
    TextEncoding Encoding = TextEncoding::Cp1252;
    LineEnd Eol = LineEnd::CrLf;
    bool FinalNewline = true;
    SectionSpelling Section = SectionSpelling::Lower;
    TitleKey Key = TitleKey::Plain;
    // The title line holds a comma: "title=Boeing 737-400, Paint 1" reads as Boeing 737-400.
    bool Comma = false;
    SectionOrder Order = SectionOrder::Normal;
    // Keys sorted by a tool, so the title comes after description, sim and the others.
    bool TitleAfterKeys = false;
    // A livery fragment whose only section is [FLTSIM.%]: no [fltsim.0], so no title.
    bool NoFltsim0 = false;
    Header Head = Header::Semicolon;
    std::string_view CfgName = "aircraft.cfg";
    // Variants is the number of variants built; variant 0 carries the title the program should
    // list.
    int Variants = 2;
};

// An empty Name marks an unused slot among the three of ShowcaseAircraft::Pictures, and
// PlanAircraft skips it.
struct PictureSeed {
    std::string_view Name;
    PictureKind Kind = PictureKind::Bmp24;
};

// Livery may be empty, which gives the maker name alone as the title; Pictures are written only
// when the caller asks for them.
struct ShowcaseAircraft {
    std::string_view ModelCode;
    std::string_view Livery;
    TitlePattern Pattern;
    FolderStyle Folder;
    Look Style;
    std::array<PictureSeed, 3> Pictures;
};

using enum TextEncoding;
using enum LineEnd;

// One awkward feature each, so that even a small tree holds all of them.
const std::array<ShowcaseAircraft, 14> kShowcase = {{
    // Windows-1252 é in the title and © in the header; one 24-bit bitmap.
    {"ALO3",
     "Marine Nationale",
     TitlePattern::MakerNameLivery,
     FolderStyle::Underscore,
     {.Head = Header::Slashes},
     {{{"view.bmp", PictureKind::Bmp24}}}},
    // A comma in the title; three pictures of two kinds.
    {"B734",
     "Lufthansa",
     TitlePattern::MakerNameLivery,
     FolderStyle::Code,
     {.Comma = true, .CfgName = "Aircraft.cfg"},
     {{{"Screenshot.jpg", PictureKind::Jpeg},
       {"PANEL.GIF", PictureKind::Gif},
       {"thumbnail.JPG", PictureKind::Jpeg}}}},
    // UTF-8 without BOM, LF, quoted title with a comment behind it, ü in the livery.
    {"DO27",
     "Düsseldorf Flugschule",
     TitlePattern::MakerNameLivery,
     FolderStyle::Spaced,
     {.Encoding = Utf8,
      .Eol = Lf,
      .Section = SectionSpelling::Upper,
      .Key = TitleKey::QuotedComment},
     {{{"paint.bmp.old", PictureKind::Bmp8}, {"photo.jpeg", PictureKind::Jpeg}}}},
    // Title= with a capital, [FLTSIM.0], AIRCRAFT.CFG, LF; two GIFs.
    {"LJ45",
     "",
     TitlePattern::MakerName,
     FolderStyle::Upper,
     {.Eol = Lf,
      .Section = SectionSpelling::Upper,
      .Key = TitleKey::Capital,
      .CfgName = "AIRCRAFT.CFG"},
     {{{"view.gif", PictureKind::Gif}, {"VIEW2.GIF", PictureKind::Gif}}}},
    // UTF-16LE with a byte-order mark; © in the title; a file that only looks like a picture.
    {"CONC",
     "FSD ©2000",
     TitlePattern::MakerNameLivery,
     FolderStyle::Joined,
     {.Encoding = Utf16LeBom},
     {{{"side.bmp", PictureKind::Bmp8}, {"broken.gif", PictureKind::NotAPicture}}}},
    // Key padded with tabs, [Fltsim.0], € in the title.
    {"A320",
     "Ryanair €9 Fares",
     TitlePattern::MakerNameLivery,
     FolderStyle::Underscore,
     {.Section = SectionSpelling::Capital, .Key = TitleKey::Tabbed, .Head = Header::Stars},
     {}},
    // UTF-8 with a byte-order mark right before [fltsim.0] on the first line.
    {"Z26",
     "",
     TitlePattern::MakerName,
     FolderStyle::Spaced,
     {.Encoding = Utf8Bom, .Head = Header::None},
     {}},
    // Old Macintosh CR line ends, TITLE= in capitals.
    {"DC3",
     "Olympic",
     TitlePattern::MakerNameParenLivery,
     FolderStyle::Code,
     {.Eol = Cr, .Section = SectionSpelling::Capital, .Key = TitleKey::Upper},
     {}},
    // Variant sections in reverse order: [fltsim.2], [fltsim.1], [fltsim.0].
    {"B350",
     "Air Ambulance",
     TitlePattern::MakerNameDashLivery,
     FolderStyle::Underscore,
     {.Order = SectionOrder::Reverse, .Variants = 3},
     {}},
    // Keys sorted by a tool (title after description), "title = X, Paint 2".
    {"C750",
     "Paint 2",
     TitlePattern::MakerNameLivery,
     FolderStyle::Joined,
     {.Eol = Lf, .Key = TitleKey::Spaced, .Comma = true, .TitleAfterKeys = true},
     {}},
    // A livery fragment without [fltsim.0]: listed with an empty title.
    {"A321",
     "Alitalia",
     TitlePattern::MakerNameLivery,
     FolderStyle::Code,
     {.Eol = Lf, .NoFltsim0 = true, .Head = Header::None, .Variants = 1},
     {}},
    // UTF-8, no line end after the last line, title="X".
    {"B105",
     "Police",
     TitlePattern::MakerNameLivery,
     FolderStyle::Underscore,
     {.Encoding = Utf8, .Eol = Lf, .FinalNewline = false, .Key = TitleKey::Quoted},
     {}},
    // Blanks before the key, an en dash (96h in Windows-1252) in the title.
    {"SF34",
     "Crossair",
     TitlePattern::MakerNameEnDashLivery,
     FolderStyle::Spaced,
     {.Key = TitleKey::Indented, .Head = Header::Stars},
     {}},
    // [fltsim.0] after the other variants; a curly apostrophe (92h) in the title.
    {"G21",
     "Señor Frog’s",
     TitlePattern::MakerNameLivery,
     FolderStyle::Underscore,
     {.Order = SectionOrder::ZeroLast, .Variants = 3},
     {}},
}};

// Every ModelCode in kShowcase is present in kModels, so the showcase never reaches the fallback
// to the first model.
const Model& ModelByCode(std::string_view code) {
    for (const Model& m : kModels) {
        if (m.Code == code) {
            return m;
        }
    }
    return kModels[0];
}

std::string MakerName(const Model& m) {
    return std::string(m.Maker) + " " + std::string(m.Name);
}

// Without a livery every pattern gives the maker name; with one, the pattern sets the joint, as in
// Boeing 737-400 (Lufthansa) for MakerNameParenLivery.
std::string ComposeTitle(const Model& m, std::string_view livery, TitlePattern pattern) {
    const std::string base = MakerName(m);
    const std::string l(livery);
    std::string title;
    if (livery.empty()) {
        title = base;
    } else {
        switch (pattern) {
        case TitlePattern::MakerName:
            title = base;
            break;
        case TitlePattern::MakerNameLivery:
            title = base + " " + l;
            break;
        case TitlePattern::NameLivery:
            title = std::string(m.Name) + " " + l;
            break;
        case TitlePattern::MakerNameDashLivery:
            title = base + " - " + l;
            break;
        case TitlePattern::MakerNameEnDashLivery:
            title = base + " \u2013 " + l;
            break;
        case TitlePattern::MakerNameParenLivery:
            title = base + " (" + l + ")";
            break;
        }
    }
    // The program stores 50 characters; keep every title within them so that the title read
    // is also the line listed.
    if (CharCount(title) > 50) {
        // Example: Lockheed L-1049 Super Constellation Aéroclub de Genève runs to 54 characters,
        // so the title drops back to Lockheed L-1049 Super Constellation, which has 35.
        title = base;
    }
    if (CharCount(title) > 50) {
        // This runs only when the maker name alone is over 50; the model name then serves as the
        // title.
        title = std::string(m.Name);
    }
    return title;
}

// Only the key's spelling, padding and quoting change; QuotedComment puts " ; " and the comment
// after the closing quote, as in title = "Cessna 172R Skyhawk Police" ; livery by Bob Smith.
std::string TitleLine(TitleKey key, const std::string& value, std::string_view comment) {
    switch (key) {
    case TitleKey::Plain:
        return "title=" + value;
    case TitleKey::Capital:
        return "Title=" + value;
    case TitleKey::Upper:
        return "TITLE=" + value;
    case TitleKey::Spaced:
        return "title = " + value;
    case TitleKey::Tabbed:
        return "title\t\t\t\t= " + value;
    case TitleKey::Quoted:
        return "title=\"" + value + "\"";
    case TitleKey::QuotedComment:
        return "title = \"" + value + "\" ; " + std::string(comment);
    case TitleKey::Indented:
        return "   title=" + value;
    }
    return "title=" + value;
}

// Spells the section header in one of three cases; Capital with k 2 gives [Fltsim.2].
std::string SectionName(SectionSpelling s, int k) {
    const std::string n = std::to_string(k);
    switch (s) {
    case SectionSpelling::Lower:
        return "[fltsim." + n + "]";
    case SectionSpelling::Upper:
        return "[FLTSIM." + n + "]";
    case SectionSpelling::Capital:
        return "[Fltsim." + n + "]";
    }
    return "[fltsim." + n + "]";
}

// rng.Below(4) picks one of four registration styles; letters adds n letters of 'A' +
// rng.Below(26) each, and case 0 puts 100 + rng.Below(900) between N and two letters, shaped like
// N172SP.
std::string Registration(SeededRandom& rng) {
    auto letters = [&rng](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s += static_cast<char>('A' + rng.Below(26));
        }
        return s;
    };
    switch (rng.Below(4)) {
    case 0:
        return "N" + std::to_string(100 + rng.Below(900)) + letters(2);
    case 1:
        return "D-E" + letters(3);
    case 2:
        return "F-G" + letters(3);
    default:
        return "G-" + letters(4);
    }
}

// The header is ordinary text placed before the first section, so its © goes through EncodeText
// with the rest; None returns an empty string, and the file then starts with the first section.
std::string HeaderText(Header head, const Model& m, std::string_view author, int year) {
    const std::string name = MakerName(m);
    const std::string who(author);
    const std::string y = std::to_string(year);
    switch (head) {
    case Header::None:
        return "";
    case Header::Semicolon:
        return "; " + name + " for Flight Simulator 2000\n; Repaint: " + who + ", " + y + "\n\n";
    case Header::Slashes:
        return "//////////////////////////////////////////\n// " + name + "\n// Copyright \u00A9 " +
               y + " " + who +
               ", all rights reserved\n//////////////////////////////////////////\n\n";
    case Header::Stars:
        return "*****************************************\n" + name +
               " FS2000 version\nCopyright \u00A9 " + y + " " + who +
               "\n*****************************************\n\n";
    }
    return "";
}

// Holds the data of one fltsim section: its finished title line, the livery used for ui_variation,
// texture and description, and its atc_id.
struct Variant {
    std::string TitleLine;
    std::string Livery;
    std::string Registration;
};

// Writes one fltsim section under header and ends it with a blank line; quoteUi wraps the three
// ui_ values in quotes to match a quoted title key, and index becomes the texture number.
std::string FltsimSection(const std::string& header, const Variant& v, const Model& m, bool quoteUi,
                          bool titleAfterKeys, int index, std::string_view author, int year) {
    auto ui = [quoteUi](std::string_view value) {
        return quoteUi ? "\"" + std::string(value) + "\"" : std::string(value);
    };
    const std::string sim(m.Sim);
    // An aircraft without a livery keeps texture= empty; with a livery it gets the section's
    // number, so variant 2 gets texture=2.
    const std::string texture = v.Livery.empty() ? "" : std::to_string(index);
    // The result reads like this: The Boeing 737-400 in Lufthansa colours. Repainted by Hans
    // Müller in 2000, freeware, not for sale.
    const std::string description = "The " + MakerName(m) +
                                    (v.Livery.empty() ? "" : " in " + v.Livery + " colours") +
                                    ". Repainted by " + std::string(author) + " in " +
                                    std::to_string(year) + ", freeware, not for sale.";
    std::string s = header + "\n";
    // Sorted order puts the title line between texture and the ui_ keys instead of straight under
    // the header.
    if (titleAfterKeys) {
        // As a tool that sorts the keys writes it.
        s += "atc_airline=\natc_flight_number=\natc_id=" + v.Registration + "\n";
        s += "description=" + description + "\n";
        s += "kb_checklists=" + sim + "_check\nkb_reference=" + sim + "_ref\n";
        s += "model=\npanel=\nsim=" + sim + "\nsound=\ntexture=" + texture + "\n";
        s += v.TitleLine + "\n";
        s += "ui_manufacturer=" + ui(m.Maker) + "\nui_type=" + ui(m.Name) + "\n";
        s += "ui_variation=" + ui(v.Livery) + "\n";
        return s + "\n";
    }
    s += v.TitleLine + "\n";
    s += "sim=" + sim + "\nmodel=\npanel=\nsound=\ntexture=" + texture + "\n";
    s += "kb_checklists=" + sim + "_check\nkb_reference=" + sim + "_ref\n";
    s += "atc_id=" + v.Registration + "\natc_airline=\natc_flight_number=\n";
    s += "ui_manufacturer=" + ui(m.Maker) + "\nui_type=" + ui(m.Name) + "\n";
    s += "ui_variation=" + ui(v.Livery) + "\n";
    s += "description=" + description + "\n";
    return s + "\n";
}

// The flight model and the rest: never read by the program, there to make the files the size
// and shape of real ones.
std::string OtherSections(const Model& m, SeededRandom& rng) {
    // Draws from rng while writing, so the number of draws depends on the kind: helicopters and
    // gliders skip the flaps draws, and gliders also skip the engine draws.
    const bool rotor = m.Type == Kind::Helicopter;
    const bool glider = m.Type == Kind::Glider;
    const int weight = m.Type == Kind::Jet ? 20000 + rng.Below(300000) : 1200 + rng.Below(9000);
    std::string upperMaker;
    for (char c : m.Maker) {
        upperMaker += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string s = "[General]\n";
    s += "atc_type=" + upperMaker + "\natc_model=" + std::string(m.Code) + "\neditable=1\n";
    s += "performance=Cruise speed " + std::to_string(90 + rng.Below(400)) + " kts, range " +
         std::to_string(300 + rng.Below(5000)) + " nm\n";
    s += std::string("category=") + (rotor ? "Helicopter" : "Airplane") + "\n\n";
    s += "[WEIGHT_AND_BALANCE]\nmax_gross_weight = " + std::to_string(weight) + "\n";
    // Six tenths in integer arithmetic, so a gross weight of 5001 gives 3000.
    s += "empty_weight = " + std::to_string(weight * 6 / 10) + "\n";
    s += "reference_datum_position = 0.0, 0.0, 0.0\nempty_weight_CG_position = -1.2, 0.0, 0.0\n";
    s += "max_number_of_stations = 2\nstation_load.0 = 170, 2.0, -1.0, 0.0\n";
    s += "station_load.1 = 170, 2.0, 1.0, 0.0\n\n";
    if (!rotor && !glider) {
        s += "[flaps.0]\ntype=1\nspan-outboard=0.5\nextending-time=10\n";
        s += "flaps-position.0=0\nflaps-position.1=10\nflaps-position.2=20\n";
        s += "flaps-position.3=30\ndamaging-speed=" + std::to_string(110 + rng.Below(100)) +
             "\nblowout-speed=" + std::to_string(130 + rng.Below(100)) + "\n\n";
    }
    s += "[Views]\neyepoint=" + std::to_string(rng.Below(20)) + ".5, -1.05, 2.8\n\n";
    s += "[Radios]\n// Radio type = available, standby frequency, has glide slope\n";
    s += "Audio.1=1\nCom.1=1, 1\nCom.2=1, 1\nNav.1=1, 1, 1\nNav.2=1, 1, 0\nAdf.1=1\n";
    s += "Transponder.1=1\nMarker.1=1\n\n";
    s += "[airplane_geometry]\nwing_area=" + std::to_string(150 + rng.Below(3000)) + ".0\n";
    s += "wing_span=" + std::to_string(30 + rng.Below(180)) + ".0\nwing_root_chord=5.0\n";
    s += "wing_dihedral=1.5\nwing_incidence=1.5\nwing_twist=-3.0\noswald_efficiency_factor=0.7\n";
    s += "wing_winglets_flag=0\nwing_sweep=0.0\nhtail_area=38.0\nvtail_area=18.0\n\n";
    s += "[contact_points]\n";
    s += "point.0=1, 4.50, 0.00, -3.60, 1600, 0, 0.50, 40.0, 0.20, 2.5, 0.70, 5.5, 5.5, 0, 0, 0\n";
    s += "point.1=1, -1.50, -4.00, -3.60, 1600, 1, 0.50, 0.0, 0.25, 2.5, 0.70, 5.5, 5.5, 2, 0, 0\n";
    s += "point.2=1, -1.50, 4.00, -3.60, 1600, 2, 0.50, 0.0, 0.25, 2.5, 0.70, 5.5, 5.5, 3, 0, 0\n";
    s += "max_number_of_points=3\nstatic_pitch=0.0\nstatic_cg_height=3.6\n\n";
    s += "[electrical]\nmax_battery_voltage = 24.0\ngenerator_alternator_voltage = 28.0\n";
    s += "max_generator_alternator_amps = 60.0\nelectric_always_available = 0\n\n";
    if (glider) {
        return s;
    }
    s += "[GeneralEngineData]\n";
    s += std::string("engine_type=") +
         (m.Type == Kind::Piston ? "0" : (m.Type == Kind::Jet ? "1" : "5")) + "\n";
    s += "Engine.0=-1.0, 0.0, 0.0\nfuel_flow_scalar=1.0\nmin_throttle_limit=0.0\n\n";
    // Every kind except Piston, helicopters included, gets the turbine section.
    s += m.Type == Kind::Piston
             ? "[piston_engine]\npower_scalar=1.0\ncylinder_displacement=" +
                   std::to_string(50 + rng.Below(100)) +
                   ".0\ncompression_ratio=8.5\nnumber_of_cylinders=6\nmax_rated_rpm=2700\n"
             : "[turbine_engine_data]\nfuel_flow_gain=0.002\ninlet_area=" +
                   std::to_string(2 + rng.Below(20)) +
                   ".0\nrated_N2_rpm=29920\nstatic_thrust=" + std::to_string(rng.Below(60000)) +
                   ".0\n";
    return s;
}

// Random looks keep to the common forms: Windows-1252 or UTF-8, CR LF or LF, no Indented key, no
// ZeroLast order and always a [fltsim.0]. Byte-order marks, UTF-16, CR line ends and those layouts
// come only from the showcase.
Look RandomLook(SeededRandom& rng) {
    Look look;
    // Each field takes its own draw in the order written here, so inserting a draw shifts every
    // draw after it.
    look.Encoding = rng.Chance(75) ? Cp1252 : Utf8;
    look.Eol = rng.Chance(65) ? CrLf : Lf;
    look.FinalNewline = rng.Chance(90);
    const int section = rng.Below(100);
    // One draw picks among the three spellings by threshold: below 60 gives Lower, below 85 gives
    // Upper, and the rest give Capital. The key below works the same way, so a draw of 77 gives
    // Tabbed.
    look.Section = section < 60   ? SectionSpelling::Lower
                   : section < 85 ? SectionSpelling::Upper
                                  : SectionSpelling::Capital;
    const int key = rng.Below(100);
    look.Key = key < 55   ? TitleKey::Plain
               : key < 65 ? TitleKey::Capital
               : key < 75 ? TitleKey::Spaced
               : key < 80 ? TitleKey::Tabbed
               : key < 90 ? TitleKey::Quoted
               : key < 95 ? TitleKey::QuotedComment
                          : TitleKey::Upper;
    look.Comma = rng.Chance(8);
    look.Order = rng.Chance(5) ? SectionOrder::Reverse : SectionOrder::Normal;
    look.TitleAfterKeys = rng.Chance(8);
    constexpr std::array<Header, 4> heads = {Header::None, Header::Semicolon, Header::Slashes,
                                             Header::Stars};
    look.Head = rng.Pick(heads);
    const int cfg = rng.Below(100);
    // Below 70 gives aircraft.cfg, 70 to 89 gives Aircraft.cfg, and the rest give AIRCRAFT.CFG.
    look.CfgName = cfg < 70 ? "aircraft.cfg" : cfg < 90 ? "Aircraft.cfg" : "AIRCRAFT.CFG";
    look.Variants = 1 + rng.Below(3);
    return look;
}

bool IsQuoted(TitleKey key) {
    return key == TitleKey::Quoted || key == TitleKey::QuotedComment;
}

// Turns maker, model and livery into a folder name in one of five styles; Spaced gives Dornier Do
// 27 Düsseldorf Flugschule, and Upper gives LEARJET45.
std::string FolderName(const Model& m, std::string_view livery, FolderStyle style) {
    // Characters that Windows does not allow in names.
    auto clean = [](std::string s, char blank) {
        std::string out;
        for (char c : s) {
            // Each character Windows refuses in a name becomes '-', so in the Underscore style
            // Aérospatiale/BAC Concorde becomes Aérospatiale-BAC_Concorde.
            if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                c == '>' || c == '|') {
                out += '-';
            } else if (c == ' ') {
                out += blank;
            } else {
                out += c;
            }
        }
        // Windows does not keep a trailing dot or blank in a name, so they are cut here.
        while (!out.empty() && (out.back() == '.' || out.back() == ' ')) {
            out.pop_back();
        }
        return out;
    };
    switch (style) {
    case FolderStyle::Underscore:
        return clean(MakerName(m), '_');
    // The model code in lower case, followed by '_' and the cleaned LeftChars(livery, 3) when
    // there is a livery; B734 without a livery gives b734.
    case FolderStyle::Code: {
        std::string code;
        for (char c : m.Code) {
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (!livery.empty()) {
            code += "_" + clean(LeftChars(livery, 3), '_');
        }
        return code;
    }
    case FolderStyle::Upper: {
        std::string up;
        for (char c : clean(std::string(m.Sim), '_')) {
            up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return up;
    }
    case FolderStyle::Spaced:
        return clean(MakerName(m) + (livery.empty() ? "" : " " + std::string(livery)), ' ');
    case FolderStyle::Joined:
        return clean(std::string(m.Sim), '_');
    }
    return clean(std::string(m.Sim), '_');
}

// A generated title equal to defaultTitle gets " II" added so that it differs from it; any other
// title is returned unchanged.
std::string AvoidDefault(std::string title, std::string_view defaultTitle) {
    return title == defaultTitle ? title + " II" : title;
}

// Builds variant 0 with the title under test and any further variants with random liveries, then
// writes the header, the sections in the look's order and, unless NoFltsim0 is set, the flight
// sections, and finally encodes the text. expectedTitle receives what the program should list.
std::string ComposeCfg(const Model& m, std::string_view livery, TitlePattern pattern,
                       const Look& look, SeededRandom& rng, std::string_view defaultTitle,
                       std::string& expectedTitle) {
    // Author and year are drawn first and shared by the header, every description and the title
    // comments of the whole file.
    const std::string_view author = rng.Pick(kAuthors);
    const int year = 1999 + rng.Below(3);
    const std::string title = AvoidDefault(ComposeTitle(m, livery, pattern), defaultTitle);
    // A comma look always writes the plain title= key, the form the Comma note describes, and
    // quoteUi then stays off as well.
    const TitleKey key = look.Comma && IsQuoted(look.Key) ? TitleKey::Plain : look.Key;

    // The first variant carries the title; a comma variant writes the livery after a comma.
    std::vector<Variant> variants;
    const std::string base = AvoidDefault(MakerName(m), defaultTitle);
    const std::string comment = "livery by " + std::string(author);
    if (look.Comma) {
        // The text after the comma is the livery, or Paint 1 when there is none; only base, the
        // part before the comma, is expected, so title=Boeing 737-400, Lufthansa expects Boeing
        // 737-400.
        const std::string after = livery.empty() ? "Paint 1" : std::string(livery);
        variants.push_back(
            {TitleLine(key, base + ", " + after, comment), after, Registration(rng)});
        expectedTitle = base;
    } else {
        variants.push_back(
            {TitleLine(key, title, comment), std::string(livery), Registration(rng)});
        expectedTitle = title;
    }
    // Variants 1 onward each draw their own livery and registration and always use
    // MakerNameLivery; only variant 0 sets expectedTitle.
    for (int k = 1; k < look.Variants; ++k) {
        const std::string_view other = rng.Pick(kLiveries);
        const std::string t =
            AvoidDefault(ComposeTitle(m, other, TitlePattern::MakerNameLivery), defaultTitle);
        variants.push_back({TitleLine(key, t, comment), std::string(other), Registration(rng)});
    }

    std::string text = HeaderText(look.Head, m, author, year);
    const bool quoteUi = IsQuoted(key);
    // A fragment has no [fltsim.0], so it is expected to list with an empty title; only variant 0
    // is written, as [FLTSIM.%], and OtherSections is skipped along with its rng draws.
    if (look.NoFltsim0) {
        expectedTitle.clear();
        text += FltsimSection("[FLTSIM.%]", variants[0], m, quoteUi, false, 0, author, year);
    } else {
        std::vector<int> order;
        for (int k = 0; k < look.Variants; ++k) {
            order.push_back(k);
        }
        // With three variants, Reverse writes 2, 1, 0 and ZeroLast writes 1, 2, 0; variant k
        // always lands in the section numbered k.
        if (look.Order == SectionOrder::Reverse) {
            std::reverse(order.begin(), order.end());
        } else if (look.Order == SectionOrder::ZeroLast) {
            order.erase(order.begin());
            order.push_back(0);
        }
        for (int k : order) {
            text +=
                FltsimSection(SectionName(look.Section, k), variants[static_cast<std::size_t>(k)],
                              m, quoteUi, look.TitleAfterKeys, k, author, year);
        }
        // The flight sections follow the last fltsim section and take their own draws from rng.
        text += OtherSections(m, rng);
    }
    // Removes every trailing line feed, including the blank line after the last section, so the
    // text ends on the last character of its last line.
    while (!look.FinalNewline && !text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return EncodeText(text, look.Encoding, look.Eol);
}

constexpr std::array<std::string_view, 8> kPictureNames = {
    "view.bmp",  "Screenshot.jpg", "thumbnail.gif", "preview.JPG",
    "panel.bmp", "SIDE.GIF",       "photo1.jpg",    "Thumb.BMP",
};

// Chooses the kind by an extension found anywhere in the upper-cased name: .GIF, then .JPG, and
// Bmp24 for the rest, so Thumb.BMP and view.bmp both become bitmaps.
PictureKind KindOfName(std::string_view name) {
    std::string up;
    for (char c : name) {
        up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (up.find(".GIF") != std::string::npos) {
        return PictureKind::Gif;
    }
    if (up.find(".JPG") != std::string::npos) {
        return PictureKind::Jpeg;
    }
    return PictureKind::Bmp24;
}

} // namespace

int ShowcaseCount() {
    return static_cast<int>(kShowcase.size());
}

// A case-insensitive substring test, the same as KindOfName's plus .BMP: paint.bmp.old and
// broken.gif count, but photo.jpeg does not, since .JPEG does not contain .JPG.
bool NameCountsAsPicture(std::string_view name) {
    std::string up;
    for (char c : name) {
        up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return up.find(".GIF") != std::string::npos || up.find(".BMP") != std::string::npos ||
           up.find(".JPG") != std::string::npos;
}

// Showcase indices use rng only inside ComposeCfg. Later indices draw in a fixed order: model,
// livery chance and pick, title pattern, look, folder style, the cfg's own draws, then the four
// picture draws. Changing that order changes every aircraft drawn afterwards.
AircraftPlan PlanAircraft(int index, SeededRandom& rng, bool pictures,
                          std::string_view defaultTitle) {
    AircraftPlan plan;
    if (index < ShowcaseCount()) {
        const ShowcaseAircraft& s = kShowcase[static_cast<std::size_t>(index)];
        const Model& m = ModelByCode(s.ModelCode);
        plan.Showcase = true;
        plan.FolderName = FolderName(m, s.Livery, s.Folder);
        plan.CfgName = std::string(s.Style.CfgName);
        plan.CfgBytes = ComposeCfg(m, s.Livery, s.Pattern, s.Style, rng, defaultTitle, plan.Title);
        // The pictures flag only filters the showcase's fixed seeds; no rng draw depends on it.
        if (pictures) {
            for (const PictureSeed& p : s.Pictures) {
                if (!p.Name.empty()) {
                    plan.Pictures.push_back({std::string(p.Name), p.Kind});
                }
            }
        }
        return plan;
    }

    const Model& m = rng.Pick(kModels);
    // The livery is picked only when the chance succeeds, so an aircraft without a livery makes
    // one draw fewer.
    const std::string_view livery = rng.Chance(70) ? rng.Pick(kLiveries) : "";
    // MakerNameLivery takes two of the six entries and MakerName none; aircraft without a livery
    // still get the maker name alone through ComposeTitle.
    constexpr std::array<TitlePattern, 6> patterns = {TitlePattern::MakerNameLivery,
                                                      TitlePattern::MakerNameLivery,
                                                      TitlePattern::NameLivery,
                                                      TitlePattern::MakerNameDashLivery,
                                                      TitlePattern::MakerNameEnDashLivery,
                                                      TitlePattern::MakerNameParenLivery};
    const TitlePattern pattern = rng.Pick(patterns);
    constexpr std::array<FolderStyle, 5> folders = {FolderStyle::Underscore, FolderStyle::Code,
                                                    FolderStyle::Upper, FolderStyle::Spaced,
                                                    FolderStyle::Joined};
    const Look look = RandomLook(rng);
    plan.FolderName = FolderName(m, livery, rng.Pick(folders));
    plan.CfgName = std::string(look.CfgName);
    plan.CfgBytes = ComposeCfg(m, livery, pattern, look, rng, defaultTitle, plan.Title);
    // Drawn whether or not pictures are wanted, so that a tree without pictures has the same
    // aircraft as one with them.
    const bool withPictures = rng.Chance(17);
    const int count = 1 + rng.Below(2);
    const int first = rng.Below(static_cast<int>(kPictureNames.size()));
    const bool eightBit = rng.Chance(50);
    if (pictures && withPictures) {
        for (int i = 0; i < count; ++i) {
            // Names wrap around the eight entries, so first 7 with count 2 gives Thumb.BMP and
            // view.bmp.
            const std::string_view name =
                kPictureNames[static_cast<std::size_t>(first + i) % kPictureNames.size()];
            PictureKind kind = KindOfName(name);
            // Only bitmaps change kind, and the single eightBit draw makes every bitmap of the
            // aircraft 8-bit.
            if (kind == PictureKind::Bmp24 && eightBit) {
                kind = PictureKind::Bmp8;
            }
            plan.Pictures.push_back({std::string(name), kind});
        }
    }
    return plan;
}

// Builds fixed text for the default aircraft, always Windows-1252 with CR LF and with no rng
// draws: the title sits in [fltsim.0], and the same title plus " Paint1" sits in [fltsim.1].
std::string DefaultAircraftCfg(std::string_view title) {
    const std::string t(title);
    std::string text;
    text += "[fltsim.0]\ntitle=" + t + "\nsim=Cessna182s\nmodel=\npanel=\nsound=\ntexture=\n";
    text += "KB_checklists=Cessna182s_check\nKB_reference=Cessna182s_ref\natc_id=N3784F\n";
    text += "ui_manufacturer=Cessna\nui_type=Skylane 182S\nui_variation=Default\n";
    text += "description=The Cessna Skylane is a high-performance single-engine aircraft, "
            "popular for its speed, range and load.\n\n";
    text += "[fltsim.1]\ntitle=" + t + " Paint1\nsim=Cessna182s\nmodel=\npanel=\nsound=\n";
    text += "texture=1\natc_id=N6172T\nui_variation=Paint1\n\n";
    text += "[General]\natc_type=CESSNA\natc_model=C182\neditable=1\n"
            "performance=Cruise speed 145 kts, range 930 nm\n\n";
    text += "[WEIGHT_AND_BALANCE]\nmax_gross_weight = 3110\nempty_weight = 1970\n"
            "reference_datum_position = 0.0, 0.0, 0.0\n\n";
    text += "[Views]\neyepoint=-4.3, -1.05, 2.8\n\n";
    text += "[GeneralEngineData]\nengine_type=0\nEngine.0=-1.0, 0.0, 0.0\n";
    return EncodeText(text, TextEncoding::Cp1252, LineEnd::CrLf);
}

} // namespace korvane::generator
