#pragma once
// One generated aircraft: its folder name, its aircraft.cfg (as bytes on disk), the title the
// program must read from it, and its picture files.

#include "SeededRandom.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvane::generator {

enum class PictureKind { Bmp8, Bmp24, Gif, Jpeg, NotAPicture };

struct PicturePlan {
    std::string Name;
    PictureKind Kind = PictureKind::Bmp24;
};

struct AircraftPlan {
    std::string FolderName; // UTF-8; the tree makes it unique
    std::string CfgName;
    std::string CfgBytes;
    std::string Title; // what the program's title reader gives
    // True for the first few aircraft, which show one awkward feature each.
    bool Showcase = false;
    std::vector<PicturePlan> Pictures;
};

// How many aircraft at the start of every tree show one awkward feature each.
int ShowcaseCount();

// The index-th generated aircraft (from 0). Aircraft below ShowcaseCount() are fixed apart from
// their folder names; the others are drawn from rng. defaultTitle is never given to one of them
// as its first title, so only the default aircraft's folder matches the default flight.
AircraftPlan PlanAircraft(int index, SeededRandom& rng, bool pictures,
                          std::string_view defaultTitle);

// The aircraft.cfg of FS2000's default aircraft: Windows-1252, CR LF, first title= the title.
std::string DefaultAircraftCfg(std::string_view title);

// Whether the picture viewer takes a file for a picture: its name in capitals holds .GIF, .BMP
// or .JPG anywhere.
bool NameCountsAsPicture(std::string_view name);

} // namespace korvane::generator
