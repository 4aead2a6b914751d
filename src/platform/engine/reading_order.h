#pragma once
// Reading order, shared by the focus ring and the screen's accessibility tree: rows from the
// top (a row is the things level with the first of it, within half the smaller one's height),
// left to right within a row.
#include <cstddef>
#include <vector>

namespace engine {

class Object;

struct ReadingPlace {
  Object* o = nullptr;
  float cx = 0, cy = 0, w = 0, h = 0;  // canvas centre and size
  size_t item = 0;                     // what the caller placed here (an index of its own)
};

bool sameReadingRow(const ReadingPlace& a, const ReadingPlace& b);
// Sorts into reading order; places at one spot keep the order they came in.
void sortInReadingOrder(std::vector<ReadingPlace>& places);

}  // namespace engine
