// The heap the program prepares at start, and gives back once idle: blocks of every size it hands
// out -- from the heap, from the region taken at start, mapped apart -- keep their bytes while
// others come and go and across a trim. (The test programs prepare the heap as the program does;
// under AddressSanitizer both calls stand aside and this checks the sanitizer's allocator.)
#include "Memory.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Block {
    unsigned char* data;
    size_t bytes;
    unsigned char mark;
};

Block filled(size_t bytes, unsigned char mark) {
    auto* p = static_cast<unsigned char*>(std::malloc(bytes));
    if (p) std::memset(p, mark, bytes);
    return {p, bytes, mark};
}

bool intact(const Block& b) {
    for (size_t i = 0; i < b.bytes; i += 4093)
        if (b.data[i] != b.mark) return false;
    return b.data[b.bytes - 1] == b.mark;
}

}  // namespace

TEST(Memory, BlocksOfEverySizeKeepTheirBytesWhileOthersComeAndGoAndAcrossATrim) {
    platform::prepareHeap();  // a second call changes nothing
    const size_t sizes[] = {24, 4096, 200 * 1024, 2u << 20, 9u << 20, 25u << 20};
    std::vector<Block> kept;
    unsigned char mark = 1;
    for (size_t bytes : sizes) {
        kept.push_back(filled(bytes, mark++));
        ASSERT_NE(kept.back().data, nullptr) << bytes;
        Block passing = filled(bytes, 0xEE);  // freed at once: its pages may go back
        ASSERT_NE(passing.data, nullptr) << bytes;
        std::free(passing.data);
    }
    platform::trimHeap();
    for (const Block& b : kept) EXPECT_TRUE(intact(b)) << b.bytes << " bytes";
    // Grown in place or moved, a block keeps what it held.
    for (Block& b : kept) {
        auto* grown = static_cast<unsigned char*>(std::realloc(b.data, b.bytes * 2));
        ASSERT_NE(grown, nullptr) << b.bytes;
        b.data = grown;
        EXPECT_TRUE(intact(b)) << b.bytes << " bytes, grown";
        std::memset(b.data + b.bytes, b.mark, b.bytes);
        b.bytes *= 2;
    }
    for (size_t i = 0; i < kept.size(); i += 2) std::free(kept[i].data);
    platform::trimHeap();
    for (size_t i = 1; i < kept.size(); i += 2) {
        EXPECT_TRUE(intact(kept[i])) << kept[i].bytes << " bytes, after the others went";
        std::free(kept[i].data);
    }
}
