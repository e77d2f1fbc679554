// The exchange sort of move lists and book candidates.
#pragma once

#include <utility>

// Highest key first; an item moves up only past strictly lower keys, so the order
// of equal keys is the exchange procedure's own.
template <typename Item, typename Key>
void exchangeSort(Item* items, int count, Key key) {
  for (int i = 0; i < count; i++)
    for (int j = i + 1; j < count; j++)
      if (key(items[j]) > key(items[i])) std::swap(items[i], items[j]);
}
