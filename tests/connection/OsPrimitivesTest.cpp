// The OS layer's objects within one process: the behaviour the connection and
// the stand-in engine rely on, the same on Windows and POSIX.

#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/Process.h"
#include "connection/os/SharedMapping.h"
#include "tests/connection/FakeEngine.h"
#include "tests/connection/Sanitizers.h"

#ifndef _WIN32
#include "connection/posix/Segment.h"
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace Orvanta {

namespace Os = RoveraviDirezudada::Os;
using Clock = std::chrono::steady_clock;
using Orvanta::Test::UniqueGameName;

namespace {

// Runs fn on a thread of its own and waits for it: mutex ownership is per thread.
template <typename Fn>
auto OnOtherThread(Fn fn)
{
    // Needs a result type that can be default-constructed and assigned. The join comes before the
    // return, so the captured references stay valid and the result is complete when it is read.
    decltype(fn()) result{};
    std::thread([&] { result = fn(); }).join();
    return result;
}

}  // namespace

TEST(OsMutex, OpenFindsOnlyExistingMutexes)
{
    const std::string name = UniqueGameName("mutex") + "_mutex";
    Os::NamedMutex opener;
    EXPECT_FALSE(opener.Open(name));
    {
        Os::NamedMutex creator;
        ASSERT_TRUE(creator.Create(name, false));
        EXPECT_TRUE(opener.Open(name));
        // Closed here so that the creator, destroyed at the end of the block, holds the last
        // handle; an opener still holding one could keep the name alive.
        opener.Close();
    }
    // Once every handle is closed the name is gone.
    EXPECT_FALSE(opener.Open(name));
}

TEST(OsMutex, CreatedOwnedBlocksOthersUntilReleased)
{
    const std::string name = UniqueGameName("owned") + "_mutex";
    Os::NamedMutex creator;
    ASSERT_TRUE(creator.Create(name, true));
    Os::NamedMutex other;
    ASSERT_TRUE(other.Open(name));
    // Must run on another thread: this one owns the mutex and could simply take it again.
    EXPECT_EQ(OnOtherThread([&] { return other.Wait(20); }), Os::MutexWait::Timeout);
    EXPECT_TRUE(creator.Release());
    EXPECT_EQ(OnOtherThread([&] {
                  const Os::MutexWait w = other.Wait(1000);
                  // Released on the thread that acquired it. Otherwise that thread would end as
                  // the owner, and the creator's next wait would report Abandoned instead of
                  // Acquired.
                  other.Release();
                  return w;
              }),
              Os::MutexWait::Acquired);
    // The owner may take it again (each Wait needs its Release).
    EXPECT_EQ(creator.Wait(0), Os::MutexWait::Acquired);
    EXPECT_EQ(creator.Wait(0), Os::MutexWait::Acquired);
    EXPECT_TRUE(creator.Release());
    EXPECT_TRUE(creator.Release());
    // Two waits were matched by two releases, so this thread owns nothing any more and a third
    // release is refused.
    EXPECT_FALSE(creator.Release());
}

TEST(OsMutex, OwnerThatEndsHoldingItLeavesItAbandoned)
{
    ORVANTA_SKIP_ABANDONED_MUTEX_UNDER_TSAN();
    const std::string name = UniqueGameName("abandoned") + "_mutex";
    Os::NamedMutex creator;
    ASSERT_TRUE(creator.Create(name, false));
    Os::NamedMutex holder;
    ASSERT_TRUE(holder.Open(name));
    // Only the thread ends here; the holder object stays open. So it is the end of the owning
    // thread, not a closed handle, that abandons the mutex.
    EXPECT_EQ(OnOtherThread([&] { return holder.Wait(1000); }), Os::MutexWait::Acquired);
    // That thread is gone without releasing: the next waiter owns it, told so.
    EXPECT_EQ(creator.Wait(1000), Os::MutexWait::Abandoned);
    // Abandoned grants ownership just as Acquired does, so it needs its release too. After that
    // the mutex is ordinary again, and the next waiter gets a plain Acquired.
    EXPECT_TRUE(creator.Release());
    EXPECT_EQ(OnOtherThread([&] {
                  const Os::MutexWait w = holder.Wait(1000);
                  holder.Release();
                  return w;
              }),
              Os::MutexWait::Acquired);
}

TEST(OsMutex, NameInUseCannotBeCreatedTwice)
{
    const std::string name = UniqueGameName("twice") + "_mutex";
    Os::NamedMutex first;
    ASSERT_TRUE(first.Create(name, false));
    Os::NamedMutex second;
    std::string error;
    EXPECT_FALSE(second.Create(name, false, &error));
    EXPECT_FALSE(error.empty());
    // A mutex that was never opened reports Failed, which callers can tell from a time-out.
    EXPECT_EQ(Os::NamedMutex().Wait(0), Os::MutexWait::Failed);
}

TEST(OsObjects, KindsDoNotMix)
{
    // Used without a suffix, so that all three kinds ask for the very same name; elsewhere endings
    // such as _mutex and _mem keep them apart.
    const std::string name = UniqueGameName("kinds");
    Os::NamedEvent event;
    ASSERT_TRUE(event.Create(name));
    Os::NamedMutex mutex;
    EXPECT_FALSE(mutex.Open(name));
    Os::SharedMapping mapping;
    EXPECT_FALSE(mapping.Open(name));
}

#ifndef _WIN32
// A segment of the right kind made by another process may still be too small
// for the object it should hold; opening it must fail rather than reach past
// the mapping.
TEST(OsObjects, SegmentsTooSmallForTheirObjectDoNotOpen)
{
    namespace Posix = RoveraviDirezudada::Os::Posix;
    // The lambdas capture nothing and so convert to plain function pointers. Each opens a
    // temporary object, which is gone again when the call returns.
    const struct {
        Posix::SegmentKind kind;
        bool (*open)(const std::string&);
    } cases[] = {
        {Posix::SegmentKind::Mutex, [](const std::string& n) { return Os::NamedMutex().Open(n); }},
        {Posix::SegmentKind::Event, [](const std::string& n) { return Os::NamedEvent().Open(n); }},
    };
    for (const auto& c : cases) {
        const std::string name = UniqueGameName("tiny");
        Posix::Segment tiny;
        std::string error;
        ASSERT_TRUE(tiny.Create(name, c.kind, 4, &error)) << error;
        // Marked ready so that a refusal can't be put down to a segment still being set up; only
        // its four bytes are left as the reason.
        tiny.MarkReady();
        EXPECT_FALSE(c.open(name)) << static_cast<int>(c.kind);
    }
}
#endif

TEST(OsEvent, AutoResetReleasesOneWait)
{
    const std::string name = UniqueGameName("event") + "_request";
    Os::NamedEvent creator;
    ASSERT_TRUE(creator.Create(name));
    Os::NamedEvent opener;
    ASSERT_TRUE(opener.Open(name));

    // A wait of zero only polls: a new event starts out unset.
    EXPECT_EQ(opener.Wait(0), Os::EventWait::Timeout);
    ASSERT_TRUE(creator.Set());
    EXPECT_EQ(opener.Wait(0), Os::EventWait::Signalled);
    EXPECT_EQ(opener.Wait(0), Os::EventWait::Timeout);  // cleared by the wait

    // Set and then taken back through one handle, checked through the other: both work on a single
    // shared state.
    ASSERT_TRUE(opener.Set());
    ASSERT_TRUE(opener.Reset());
    EXPECT_EQ(creator.Wait(0), Os::EventWait::Timeout);
    EXPECT_EQ(Os::NamedEvent().Wait(0), Os::EventWait::Failed);
}

TEST(OsEvent, SetWakesAWaiterAtOnceAndTimeoutsWait)
{
    const std::string name = UniqueGameName("wake") + "_result";
    Os::NamedEvent event;
    ASSERT_TRUE(event.Create(name));

    const auto start = Clock::now();
    EXPECT_EQ(event.Wait(60), Os::EventWait::Timeout);
    // Asks for 55 ms rather than the full 60, which leaves room for a timer that ends slightly
    // early.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(55));

    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Os::NamedEvent other;
        // A failed assertion here leaves only the lambda, not the test. The event would then stay
        // unset and the wait below would run its full ten seconds before failing.
        ASSERT_TRUE(other.Open(name));
        other.Set();
    });
    EXPECT_EQ(event.Wait(10000), Os::EventWait::Signalled);
    setter.join();
}

TEST(OsMapping, TwoViewsShareTheBytes)
{
    const std::string name = UniqueGameName("mapping") + "_mem";
    Os::SharedMapping missing;
    EXPECT_FALSE(missing.Open(name));

    Os::SharedMapping creator;
    ASSERT_TRUE(creator.Create(name, 24 + 1000));
    ASSERT_TRUE(creator.Map());
    // Systems hand out views in whole pages, so the size may exceed the 1024 bytes asked for.
    EXPECT_GE(creator.ViewSize(), 24u + 1000u);
    Os::SharedMapping opener;
    ASSERT_TRUE(opener.Open(name));
    // Opening only attaches to the object; its bytes can be reached only after Map.
    EXPECT_FALSE(opener.IsMapped());
    ASSERT_TRUE(opener.Map());
    EXPECT_EQ(opener.ViewSize(), creator.ViewSize());
    EXPECT_EQ(opener.Data()[500], 0);  // created zero-filled
    std::memcpy(creator.Data() + 500, "c2e@", 4);
    EXPECT_EQ(std::memcmp(opener.Data() + 500, "c2e@", 4), 0);
    // Gives up the view but not the object, so Map works again without another Open and finds the
    // same bytes.
    opener.Unmap();
    EXPECT_EQ(opener.Data(), nullptr);
    EXPECT_EQ(opener.ViewSize(), 0u);
    ASSERT_TRUE(opener.Map());
    EXPECT_EQ(std::memcmp(opener.Data() + 500, "c2e@", 4), 0);
}

TEST(OsProcess, OwnProcessRunsAndIdZeroNeverOpens)
{
    EXPECT_EQ(Os::ProbeProcess(Os::CurrentProcessId()), Os::ProcessProbe::Running);
    EXPECT_TRUE(Os::IsProcessRunning(Os::CurrentProcessId()));
    // Zero needs its own check: on POSIX, kill with id 0 addresses the caller's own process group
    // and would make it look like a running process.
    EXPECT_EQ(Os::ProbeProcess(0), Os::ProcessProbe::NotFound);
    Os::ProcessHandle handle;
    EXPECT_FALSE(handle.OpenForWait(0));
    ASSERT_TRUE(handle.OpenForWait(Os::CurrentProcessId()));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(handle.Id(), Os::CurrentProcessId());
}

TEST(OsProcess, EventOrProcessWait)
{
    const std::string name = UniqueGameName("either") + "_result";
    Os::NamedEvent event;
    ASSERT_TRUE(event.Create(name));
    // The test's own process can't end during the test, so the waits below can only meet the event
    // or the time-out.
    Os::ProcessHandle self;
    ASSERT_TRUE(self.OpenForWait(Os::CurrentProcessId()));

    EXPECT_EQ(Os::WaitForEventOrProcess(event, self, 30), Os::EventOrProcessWait::Timeout);
    event.Set();
    // Even with no time to wait the event is looked at, and this wait also clears it, so the timed
    // wait below starts from an unset event.
    EXPECT_EQ(Os::WaitForEventOrProcess(event, self, 0), Os::EventOrProcessWait::Event);

    // The event wakes the waiter at once, not at the next look at the process.
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.Set();
    });
    const auto start = Clock::now();
    EXPECT_EQ(Os::WaitForEventOrProcess(event, self, 10000), Os::EventOrProcessWait::Event);
    // The setter fires after about 20 ms; five seconds is generous for a slow machine, yet well
    // short of the ten-second time-out.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    setter.join();

    Os::ProcessHandle closed;
    // A process handle that was never opened is an error, not a process that has ended.
    EXPECT_EQ(Os::WaitForEventOrProcess(event, closed, 0), Os::EventOrProcessWait::Failed);
}

// A move hands the object over: the new one holds it, the old one reads as
// closed and can open again, and a move over an open object closes that one
// (its name goes with its last handle).
TEST(OsObjects, MovesHandTheObjectOver)
{
    const std::string game = UniqueGameName("moves");
    Os::NamedMutex mutex;
    ASSERT_TRUE(mutex.Create(game + "_mutex", false));
    Os::NamedMutex moved(std::move(mutex));
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(mutex.IsOpen());  // NOLINT(bugprone-use-after-move): reads as closed
    EXPECT_EQ(mutex.Wait(0), Os::MutexWait::Failed);
    // Now both objects hold a handle to the same mutex.
    EXPECT_TRUE(mutex.Open(game + "_mutex"));
    // Closes the handle opened just above and takes over the other one, so one handle remains and
    // the name lives on.
    mutex = std::move(moved);
    EXPECT_TRUE(mutex.IsOpen());
    EXPECT_EQ(mutex.Wait(0), Os::MutexWait::Acquired);
    EXPECT_TRUE(mutex.Release());

    Os::NamedEvent event;
    ASSERT_TRUE(event.Create(game + "_request"));
    Os::NamedEvent other;
    other = std::move(event);
    EXPECT_FALSE(event.IsOpen());  // NOLINT(bugprone-use-after-move)
    // The event itself still exists; the call fails because this object no longer refers to it.
    EXPECT_FALSE(event.Set());
    EXPECT_TRUE(other.Set());
    EXPECT_EQ(other.Wait(0), Os::EventWait::Signalled);

    Os::SharedMapping mapping;
    ASSERT_TRUE(mapping.Create(game + "_mem", 64));
    ASSERT_TRUE(mapping.Map());
    // The mapped view moves along with the object, so the new owner can use the bytes without
    // calling Map.
    Os::SharedMapping view(std::move(mapping));
    EXPECT_EQ(mapping.Data(), nullptr);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(mapping.ViewSize(), 0u);
    ASSERT_NE(view.Data(), nullptr);
    view.Data()[0] = 7;
    // Opened by name, to show that the moved view still writes to the shared memory and not to a
    // copy.
    Os::SharedMapping reader;
    ASSERT_TRUE(reader.Open(game + "_mem"));
    ASSERT_TRUE(reader.Map());
    EXPECT_EQ(reader.Data()[0], 7);

    Os::ProcessHandle self;
    ASSERT_TRUE(self.OpenForWait(Os::CurrentProcessId()));
    Os::ProcessHandle kept;
    kept = std::move(self);
    EXPECT_FALSE(self.IsOpen());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(kept.IsRunning());
    EXPECT_EQ(kept.Id(), Os::CurrentProcessId());

    // The mutex moved over is gone with its last handle.
    Os::NamedMutex last;
    ASSERT_TRUE(last.Create(game + " other_mutex", false));
    // The temporary is closed and has nothing to hand over, so all this assignment does is drop
    // the only handle.
    last = Os::NamedMutex();
    Os::NamedMutex probe;
    EXPECT_FALSE(probe.Open(game + " other_mutex"));
}

}  // namespace Orvanta
