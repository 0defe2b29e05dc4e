// Counts the program's allocations through operator new, to show what a stretch of code allocates.
#pragma once

#include <cstddef>

namespace bench {

// Allocations made through operator new since the program started.
std::size_t allocationsSoFar();

}  // namespace bench
