#pragma once
// How large and how deep outside data may be: the app package's files (layouts, animation
// clips, tables, texts, settings, sprites), the preference file and scripts. Every reader of
// such data takes its caps from here, so a hostile or broken file is refused with a message
// instead of exhausting the stack, the memory or the first frame.
//
// Each cap sits far above what the shipped content uses (measured on assets/ when the caps were
// set; the numbers in the comments), so that no honest content comes near one.
#include <cstddef>

namespace engine::limits {

// Bytes of one content file. Largest shipped: Localization.csv, 330 KB.
inline constexpr size_t kContentFileBytes = 8u << 20;

// Elements (or JSON values) nested inside one another. Deepest shipped: layouts, 7 levels;
// sprites 6; animation clips 3; tables 2.
inline constexpr int kNesting = 64;

// The localization table. Shipped: 15 columns (KEY and 14 languages), 612 rows.
inline constexpr size_t kCsvColumns = 64;
inline constexpr size_t kCsvRows = 20000;

// One sprite file. Largest shipped: 23 KB and 280 elements; widest 480 px.
inline constexpr size_t kSvgBytes = 1u << 20;
inline constexpr size_t kSvgElements = 5000;
// Pixels a side, for a picture's own size and for the size it is rasterized at (the canvas is
// 720x1280; a 2x window draws 1440x2560).
inline constexpr int kSpriteSide = 4096;

}  // namespace engine::limits
