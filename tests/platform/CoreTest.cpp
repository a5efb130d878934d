#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Finally.h"
#include "platform/core/Stream.h"

TEST(EventTest, ManualResetStaysSignalledUntilReset) {
    TEvent event(true, false);
    EXPECT_EQ(event.WaitFor(0), WAIT_TIMEOUT);
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), WAIT_OBJECT_0);
    EXPECT_EQ(event.WaitFor(10), WAIT_OBJECT_0);
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(5), WAIT_TIMEOUT);
}

TEST(EventTest, AutomaticResetReleasesOneWait) {
    TEvent event(false, true);
    EXPECT_EQ(event.WaitFor(0), WAIT_OBJECT_0);
    EXPECT_EQ(event.WaitFor(0), WAIT_TIMEOUT);
}

TEST(EventTest, WaitWithoutLimitIsReleasedByAnotherThread) {
    TEvent event(false, false);
    std::thread setter([&] { event.SetEvent(); });
    EXPECT_EQ(event.WaitFor(INFINITE), WAIT_OBJECT_0);
    setter.join();
    EXPECT_FALSE(event.IsSet());
}

TEST(FinallyTest, TheFinalStepRunsOnceAfterTheBodyAndTheBodysErrorGoesOn) {
    int finals = 0;
    EXPECT_EQ(WithFinally([] { return 7; }, [&] { ++finals; }), 7);
    EXPECT_EQ(finals, 1);
    EXPECT_THROW(WithFinally([] { throw EReadError("Stream read error"); }, [&] { ++finals; }),
                 EReadError);
    EXPECT_EQ(finals, 2);
    // A final step that raises (an EndUpdate's change event) is not run a second time.
    EXPECT_THROW(WithFinally([] {},
                             [&] {
                                 ++finals;
                                 throw EAbort();
                             }),
                 EAbort);
    EXPECT_EQ(finals, 3);
}

TEST(StreamTest, LittleEndianFieldsRoundTrip) {
    TMemoryStream stream;
    stream.WriteI32(-2);
    stream.WriteU32(0x01020304u);
    stream.WriteI64(0x1122334455667788LL);
    stream.WriteU8(0xAB);
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x88,
                                           0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0xAB};
    EXPECT_EQ(stream.Bytes(), expected);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadI32(), -2);
    EXPECT_EQ(stream.ReadU32(), 0x01020304u);
    EXPECT_EQ(stream.ReadI64(), 0x1122334455667788LL);
    EXPECT_EQ(stream.ReadU8(), 0xAB);
}

TEST(StreamTest, ShortReadRaisesAndPartialReadReportsCount) {
    TMemoryStream stream;
    stream.WriteU8(1);
    stream.WriteU8(2);
    stream.SetPosition(0);
    EXPECT_THROW(stream.ReadI32(), EReadError);
    stream.SetPosition(0);
    uint8_t buffer[4];
    EXPECT_EQ(stream.Read(buffer, 4), 2);
}

TEST(StreamTest, FileStreamWritesAndReadsBack) {
    std::string path = ::testing::TempDir() + "stream_test.bin";
    {
        TFileStream out(path, TFileMode::fmCreate);
        out.WriteI32(42);
        out.Flush();
    }
    TFileStream in(path, TFileMode::fmOpenRead);
    EXPECT_EQ(in.Size(), 4);
    EXPECT_EQ(in.ReadI32(), 42);
    EXPECT_THROW(in.ReadU8(), EReadError);
    EXPECT_THROW(TFileStream("/nonexistent/dir/x.bin", TFileMode::fmCreate), EFOpenError);
}
