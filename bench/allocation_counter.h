// The number of operator new calls made so far in the benchmark program.
#pragma once

namespace zelba::bench {
long long AllocationCount();
}
