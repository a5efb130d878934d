/*
 * Tests the platform core: events, the final-step helper, streams, and file writes that replace an
 * earlier file. The file tests work in the temporary folder, mostly in a subfolder named after the
 * process id so that runs side by side do not meet, and remove that subfolder at the end. Failure
 * is tested as closely as success: which exception comes, what its text says and what is left on
 * the disk.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Finally.h"
#include "platform/core/Stream.h"
#include "tests/support/FifoWatch.h"

TEST(EventTest, ManualResetStaysSignalledUntilReset) {
    TEvent event(true, false);
    // A limit of zero only asks for the state and does not block.
    EXPECT_EQ(event.WaitFor(0), WAIT_TIMEOUT);
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), WAIT_OBJECT_0);
    // The earlier wait did not use up the signal.
    EXPECT_EQ(event.WaitFor(10), WAIT_OBJECT_0);
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(5), WAIT_TIMEOUT);
}

TEST(EventTest, AutomaticResetReleasesOneWait) {
    // Starts signalled; the first wait takes the signal, so the second finds none.
    TEvent event(false, true);
    EXPECT_EQ(event.WaitFor(0), WAIT_OBJECT_0);
    EXPECT_EQ(event.WaitFor(0), WAIT_TIMEOUT);
}

TEST(EventTest, WaitWithoutLimitIsReleasedByAnotherThread) {
    TEvent event(false, false);
    std::thread setter([&] { event.SetEvent(); });
    // It does not matter which thread is first: a signal set before the wait begins is kept for
    // it.
    EXPECT_EQ(event.WaitFor(INFINITE), WAIT_OBJECT_0);
    setter.join();
    // The released wait has reset the event again.
    EXPECT_FALSE(event.IsSet());
}

TEST(FinallyTest, TheFinalStepRunsOnceAfterTheBodyAndTheBodysErrorGoesOn) {
    int finals = 0;
    // The body's result is passed through, and the final step has run by the time it arrives.
    EXPECT_EQ(WithFinally([] { return 7; }, [&] { ++finals; }), 7);
    EXPECT_EQ(finals, 1);
    EXPECT_THROW(WithFinally([] { throw EReadError("Stream read error"); }, [&] { ++finals; }),
                 EReadError);
    EXPECT_EQ(finals, 2);
    // A final step that raises (an EndUpdate's change event) is not run a second time.
    EXPECT_THROW(WithFinally([] {},
                             [&] {
                                 // Counted before the throw, so a second run would show as 4
                                 // below.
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
    // Low byte first: -2 is 0xFFFFFFFE and so begins with FE. The 17 bytes are 4 + 4 + 8 + 1, with
    // no padding between the fields.
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x88,
                                           0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0xAB};
    EXPECT_EQ(stream.Bytes(), expected);
    // Writing and reading share one position, so it must go back to the start first.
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
    // Two bytes are there and four are needed. The typed readers raise, while the plain Read below
    // hands over what there is and returns 2.
    EXPECT_THROW(stream.ReadI32(), EReadError);
    // Set again so that the next read does not depend on where the failed one left the position.
    stream.SetPosition(0);
    uint8_t buffer[4];
    EXPECT_EQ(stream.Read(buffer, 4), 2);
}

TEST(StreamTest, FileStreamWritesAndReadsBack) {
    std::string path = ::testing::TempDir() + "stream_test.bin";
    {
        // The inner block ends the writer's life, and so closes the file, before the reader opens
        // it.
        TFileStream out(path, TFileMode::fmCreate);
        out.WriteI32(42);
        out.Flush();
    }
    TFileStream in(path, TFileMode::fmOpenRead);
    EXPECT_EQ(in.Size(), 4);
    EXPECT_EQ(in.ReadI32(), 42);
    // The four bytes are used up; one more is a short read even for a single byte.
    EXPECT_THROW(in.ReadU8(), EReadError);
    EXPECT_THROW(TFileStream("/nonexistent/dir/x.bin", TFileMode::fmCreate), EFOpenError);
}

// A FIFO or a device would hold the reader until something wrote to it; a folder reads as
// an error. None of them is opened.
TEST(StreamTest, FileStreamReadsOnlyARegularFileAndNeverWaits) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("not-a-file-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    TFifoWatch fifo((dir / "fifo").string());
    // The target is relative and is resolved from the link's own folder.
    fs::create_symlink("fifo", dir / "link-to-fifo");
    for (const fs::path& path :
         {dir / "fifo", dir / "link-to-fifo", dir / "folder", fs::path("/dev/null")}) {
        try {
            TFileStream stream(path.string(), TFileMode::fmOpenRead);
            ADD_FAILURE() << path << " opened";
        } catch (const ENotRegularFile& error) {
            // The message names the path as it was given, so a link appears under its own name.
            EXPECT_EQ(std::string(error.what()),
                      "Cannot open file \"" + path.string() + "\". Not a regular file");
        }
    }
    // Checks that the FIFO was not even opened briefly, which the exception alone would not show.
    EXPECT_EQ(fifo.Readers(), 0);
    fs::remove_all(dir);
}

TEST(ReplacingWriteTest, KeepsTheEarlierFileWhenItFails) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("replacing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "game.ckr").string();
    WriteFileReplacing(name, [](TStream& s) { s.WriteU32(0x11223344); });
    EXPECT_EQ(std::filesystem::file_size(name), 4u);

    EXPECT_THROW(WriteFileReplacing(name,
                                    [](TStream& s) {
                                        // Eight bytes go out before the failure; a size that is
                                        // still 4 afterwards shows that they never reached the
                                        // earlier file.
                                        s.WriteU64(1);
                                        throw EWriteError("disk full");
                                    }),
                 EWriteError);
    EXPECT_EQ(std::filesystem::file_size(name), 4u);
    // The game file is the only entry, so the failed attempt has cleaned up after itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1); // nothing left

    WriteFileReplacing(name, [](TStream& s) { s.WriteU64(2); });
    EXPECT_EQ(std::filesystem::file_size(name), 8u);

    const std::string missing = (dir / "no-such-folder" / "game.ckr").string();
    try {
        WriteFileReplacing(missing, [](TStream&) {});
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const EFOpenError& error) {
        // The error has to name the file that was asked for; the closing quote shows that nothing
        // is added to the name.
        EXPECT_NE(std::string(error.what()).find("game.ckr\""), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(dir);
}

// The file the user had stays the file it was: a link stays a link to the file written, a
// private file stays private, and a file that looks like a temporary one is left alone.
TEST(ReplacingWriteTest, WritesThroughLinksKeepsPermissionsAndTouchesNoOtherFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("replacing-" + std::to_string(::getpid()));
    fs::create_directories(dir / "games");
    // Makes a writer of the given number of bytes, so the file size tells which write came last.
    const auto write = [](int bytes) {
        return [bytes](TStream& s) {
            for (int i = 0; i < bytes; ++i)
                s.WriteU8(7);
        };
    };
    const auto contents = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const fs::path real = dir / "games" / "real.ckr";
    WriteFileReplacing(real.string(), write(4));
    // Narrower than the usual mode of a new file, so a replacement that took the default would
    // show.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("games/real.ckr", dir / "link.ckr");
    // Neighbours of both the link and its target, since a new file might be put beside either.
    for (const fs::path& lookalike : {dir / "link.ckr.part", dir / "games" / "real.ckr.part"})
        std::ofstream(lookalike) << "keep";

    WriteFileReplacing((dir / "link.ckr").string(), write(8));
    EXPECT_TRUE(fs::is_symlink(dir / "link.ckr"));
    EXPECT_EQ(fs::file_size(real), 8u);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(contents(dir / "link.ckr.part"), "keep");
    EXPECT_EQ(contents(dir / "games" / "real.ckr.part"), "keep");
    // The real file and its lookalike, nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "games"), {}), 2);

    // A link to a file not yet there creates its target; a new file takes the usual mode.
    fs::create_symlink(dir / "games" / "new.ckr", dir / "new.ckr");
    WriteFileReplacing((dir / "new.ckr").string(), write(2));
    EXPECT_TRUE(fs::is_symlink(dir / "new.ckr"));
    EXPECT_EQ(fs::file_size(dir / "games" / "new.ckr"), 2u);
    // The mask can only be read by setting it, so it is put back at once. It belongs to the whole
    // process: a file created in between would get too wide a mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022, for example, this is 0644.
    EXPECT_EQ(static_cast<mode_t>(fs::status(dir / "games" / "new.ckr").permissions()),
              0666 & ~mask);
    fs::remove_all(dir);
}

// Only the folder lets a save rename its new file over the old one; a file that nobody may
// write, or that this user may not, is refused as writing it in place would be. The
// administrator may write any file, so the mode decides for everybody.
TEST(ReplacingWriteTest, AFileNobodyMayWriteIsRefusedAndOthersKeepTheirModes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("read-only-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto contents = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // stat follows links, so asking about a link gives the mode of its target. The mask keeps the
    // permission bits and drops the file type.
    const auto mode = [](const fs::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 07777;
    };
    // The refused rows are those whose mode has no write bit at all. Linked rows reach the same
    // file by another name and must end the same way.
    const struct {
        mode_t mode;
        bool linked;
        bool refused;
    } cases[] = {
        {0600, false, false}, {0640, false, false}, {0644, false, false}, {0640, true, false},
        {0444, false, true},  {0400, false, true},  {0444, true, true},
    };
    for (const auto& c : cases) {
        const fs::path target = dir / "game.ckr";
        const fs::path named = c.linked ? dir / "link.ckr" : target;
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        if (c.linked)
            fs::create_symlink("game.ckr", named);
        // The mode prints in decimal: 0640 appears as 416.
        const std::string what = std::to_string(c.mode) + (c.linked ? " through a link" : "");
        try {
            WriteFileReplacing(named.string(), [](TStream& s) { s.WriteU32(1); });
            EXPECT_FALSE(c.refused) << what;
            EXPECT_EQ(fs::file_size(target), 4u) << what;
        } catch (const EFOpenError& error) {
            EXPECT_TRUE(c.refused) << what;
            // The text gives the link's name where one was used, with the system's own words for a
            // denied access.
            EXPECT_EQ(std::string(error.what()),
                      "Cannot create file \"" + named.string() + "\". " + std::strerror(EACCES))
                << what;
            EXPECT_EQ(contents(target), "old") << what;
        }
        // Checked after success and refusal alike: neither may change the mode or turn the link
        // into a file.
        EXPECT_EQ(mode(target), c.mode) << what;
        EXPECT_EQ(fs::is_symlink(named), c.linked) << what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), c.linked ? 2 : 1) << what;
        // Without a link both names are the same file, and the second remove finds nothing, which
        // is not an error.
        fs::remove(named);
        fs::remove(target);
    }
    fs::remove_all(dir);
}
