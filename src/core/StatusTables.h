#pragma once

#include "core/Records.h"

#include <array>

namespace kt350 {

// The operating-state, fault and measuring-range tables; the state and fault texts in the
// program language in use.
std::array<TStatus, 6> DefaultStateTable();
std::array<TStatus, 17> DefaultFaultTable();
std::array<TMessbereich, 8> DefaultRangeTable();
// Loads the state and fault texts anew in the program language in use; values and colours stay.
void LoadStatusTexts(std::array<TStatus, 6> &states, std::array<TStatus, 17> &faults);

// Row of the state table shown for a state word: rows 5 down to 0, the first whose bits
// are all contained in the word.
int StateRowForWord(const std::array<TStatus, 6> &table, int word);
// Row of the fault table for a fault word: the highest set bit (row = bit + 1), 0 for none.
int FaultRowForWord(int word);

} // namespace kt350
