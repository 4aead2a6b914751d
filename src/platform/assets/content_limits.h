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

// One text (a localization cell, a label's text): bytes, and combining marks or other
// zero-width characters in a row on one letter. Longest shipped: 467 bytes (Thai help_page_1);
// most marks on one letter: 2 (Thai, Vietnamese).
inline constexpr size_t kTextBytes = 4096;
inline constexpr int kMarksPerLetter = 8;

// One sprite file. Largest shipped: 23 KB and 280 elements; widest 480 px.
inline constexpr size_t kSvgBytes = 1u << 20;
inline constexpr size_t kSvgElements = 5000;
// Pixels a side, for a picture's own size and for the size it is rasterized at (the canvas is
// 720x1280; a 2x window draws 1440x2560).
inline constexpr int kSpriteSide = 4096;
// What the rasterizer is given to draw in one sprite (svg_work.h measures it): coordinate pairs
// in one shape and in all, the outlines' length in picture diagonals, the pieces dash patterns
// cut strokes into, the widest stroke as a fraction of the picture's larger side, and how many
// times over the shapes fill and stroke the picture. Shipped: 45 points in one shape, 930 in one
// sprite, outlines of 80 diagonals, 315 dash pieces, strokes of 0.18 of a side, 14 times over.
// At these caps the costliest picture rasterizes in about half a second at 720x720 (wide round
// joins on every point); without them, one took minutes.
inline constexpr size_t kSvgPointsInOneShape = 1000;
inline constexpr size_t kSvgPoints = 4000;
inline constexpr double kSvgOutlineDiagonals = 800;
inline constexpr double kSvgDashes = 5000;
inline constexpr double kSvgStrokeOfSide = 0.3;
inline constexpr double kSvgCoverage = 40;

}  // namespace engine::limits
