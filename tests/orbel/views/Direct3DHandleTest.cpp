// The owner of the program's Direct3D objects: each object is released
// exactly once, however the handle lets go of it.
#include "orbel/views/Direct3DHandle.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace {

struct CountedObject {
    int releases = 0;
    unsigned long Release() { return static_cast<unsigned long>(++releases); }
};

using Handle = Direct3DHandle<CountedObject>;

// A pointer taken from a handle about to go would outlive the object.
static_assert(!std::is_convertible_v<Handle&&, CountedObject*>);
static_assert(std::is_convertible_v<Handle&, CountedObject*>);
static_assert(!std::is_copy_constructible_v<Handle> && !std::is_copy_assignable_v<Handle>);

TEST(Direct3DHandle, ReleasesEachObjectOnceWhenResetReceivedIntoMovedOrDestroyed)
{
    CountedObject first;
    CountedObject second;
    CountedObject third;
    {
        Handle handle(&first);
        handle.Reset(&second);
        EXPECT_EQ(first.releases, 1);

        *handle.Receive() = &third;
        EXPECT_EQ(second.releases, 1);

        Handle moved(std::move(handle));
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_EQ(moved.Get(), &third);
        handle = std::move(moved);
        handle = std::move(handle);
        EXPECT_EQ(handle.Get(), &third);
        EXPECT_EQ(third.releases, 0);
    }
    EXPECT_EQ(first.releases, 1);
    EXPECT_EQ(second.releases, 1);
    EXPECT_EQ(third.releases, 1);
}

}  // namespace
