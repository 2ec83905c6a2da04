#include "platform/ipc/sharedword.h"

#include "tests/support/childprocess.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ipc {
namespace {

class SharedWordTest : public ::testing::Test {
protected:
    SharedWord open(std::string_view name, std::size_t size) { return SharedWord::open(m_words.prefix(), name, size); }
    testsupport::TestWordPrefix m_words;
};

TEST_F(SharedWordTest, NewWordIsZeroPrivateAndOfItsSize)
{
    SharedWord w = open("VarnholtI1", 4);
    ASSERT_TRUE(w.isMapped()) << w.errorDetail().toStdString();
    EXPECT_TRUE(w.isFresh());
    EXPECT_EQ(w.size(), 4u);
    EXPECT_EQ(w.load32(), 0u);

    const std::string path = wordPath(m_words.prefix(), "VarnholtI1");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 4);
}

TEST_F(SharedWordTest, AStaleWordLeftOpenToOthersIsMadePrivateAgain)
{
    const std::string name = wordPath(m_words.prefix(), "VarnholtI6");
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchmod(fd, 0666), 0);
    ASSERT_EQ(::ftruncate(fd, 4), 0);
    ::close(fd);

    SharedWord w = open("VarnholtI6", 4);
    ASSERT_TRUE(w.isMapped()) << w.errorDetail().toStdString();
    EXPECT_TRUE(w.isFresh());
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SharedWordTest, SecondHolderSeesTheValue)
{
    SharedWord first = open("VarnholtZZ", 4);
    first.store32(9999);
    SharedWord second = open("VarnholtZZ", 4);
    ASSERT_TRUE(second.isMapped());
    EXPECT_FALSE(second.isFresh());
    EXPECT_EQ(second.load32(), 9999u);
    second.store32(4);
    EXPECT_EQ(first.load32(), 4u);
}

TEST_F(SharedWordTest, WordOfEndedProgramsStartsAfresh)
{
    {
        SharedWord gone = open("VarnholtPrev", 1);
        gone.store8(1);
    }
    // Nobody holds it any more: as with a paging-file word, it is new again.
    SharedWord w = open("VarnholtPrev", 1);
    EXPECT_TRUE(w.isFresh());
    EXPECT_EQ(w.load8(), 0u);
}

TEST_F(SharedWordTest, WordWrittenByOneProcessIsReadByAnother)
{
    SharedWord parent = open("VarnholtO2", 4);
    parent.store32(0x12345678);
    const std::string prefix = m_words.prefix();
    const auto seen = testsupport::runInChild([&] {
        SharedWord child = SharedWord::open(prefix, "VarnholtO2", 4);
        const std::uint32_t value = child.load32();
        child.store32(0xCAFE);
        return std::to_string(value) + (child.isFresh() ? " fresh" : " held");
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, std::to_string(0x12345678) + " held");
    EXPECT_EQ(parent.load32(), 0xCAFEu);
}

TEST_F(SharedWordTest, FourByteWordsAreNeverTorn)
{
    // The writer counts through values whose four bytes are all equal and
    // change together (0x00000000, 0x01010101 ... 0xFFFFFFFF): a read that
    // copied byte by byte while a write ran would see bytes that differ.
    // Both sides wait for each other on a second word; the reader then reads
    // for at least kRun and until it has seen the writer at work often
    // enough, or a generous time has passed, and tells the writer to stop.
    // A loaded machine only makes it take longer: it fails on a torn read
    // or a word the two sides do not share, and skips when the machine
    // hardly ever ran both sides together.
    SharedWord word = open("VarnholtI3", 4);
    SharedWord gate = open("VarnholtI4", 4);
    const std::string prefix = m_words.prefix();
    constexpr auto kRun = std::chrono::milliseconds(300);
    constexpr long kEnoughChanges = 1000;
    constexpr long kTooFewChanges = 100;
    constexpr auto kReadBound = std::chrono::seconds(20);
    constexpr auto kWriteBound = std::chrono::seconds(25);
    enum : std::uint32_t { Closed, WriterReady, Open, Stop };
    auto writer = [&] {
        SharedWord child = SharedWord::open(prefix, "VarnholtI3", 4);
        SharedWord childGate = SharedWord::open(prefix, "VarnholtI4", 4);
        childGate.store32(WriterReady);
        while (childGate.load32() != Open) {
        }
        long writes = 0;
        std::uint32_t value = 0;
        const auto end = std::chrono::steady_clock::now() + kWriteBound;
        for (std::uint32_t b = 1;; ++b, ++writes) {
            value = (b & 0xFFu) * 0x01010101u;
            child.store32(value);
            // Stopping only on 0x5A5A5A5A leaves a last value the fresh word never held.
            if ((b & 0xFFu) == 0x5Au && (childGate.load32() == Stop || std::chrono::steady_clock::now() > end))
                break;
        }
        return std::to_string(writes) + " " + std::to_string(value);
    };
    long reads = 0;
    long changes = 0;
    std::uint32_t torn = 0;
    std::thread reader([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (gate.load32() != WriterReady) {
            if (std::chrono::steady_clock::now() > giveUp)
                return; // the writer never came: reported below
        }
        gate.store32(Open);
        std::uint32_t last = word.load32();
        const auto start = std::chrono::steady_clock::now();
        auto enough = [&] {
            const auto now = std::chrono::steady_clock::now();
            return now > start + kReadBound || (changes >= kEnoughChanges && now > start + kRun);
        };
        while (torn == 0 && !enough()) {
            const std::uint32_t v = word.load32();
            ++reads;
            if (v != (v & 0xFFu) * 0x01010101u)
                torn = v;
            if (v != last)
                ++changes;
            last = v;
        }
        gate.store32(Stop);
    });
    const std::optional<std::string> written = testsupport::runInChild(writer, 40000);
    reader.join();
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(torn, 0u) << "torn value " << std::hex << torn;
    // The writer's last value must be what this side reads now: the two
    // sides share the word, so too few changes seen can only be scheduling.
    long writes = 0;
    std::uint32_t lastWritten = 0;
    std::istringstream(*written) >> writes >> lastWritten;
    ASSERT_GT(writes, 0);
    EXPECT_EQ(word.load32(), lastWritten);
    if (changes < kTooFewChanges)
        GTEST_SKIP() << "the machine ran the two sides together too little to tell: the reader saw the writer at work "
                     << changes << " times in " << reads << " reads (" << writes << " writes)";
}

// Any program of the user can make a word's file smaller while the word is
// mapped. A read is then refused and the program goes on; a write gives the
// file its size back and lands, so the exchange recovers with the next
// value; a file given its size back and refilled by another program is
// read again. In a child: without the guard the child ends with SIGBUS on
// the first access.
TEST_F(SharedWordTest, AWordMadeSmallerUnderItsMappingRefusesReadsAndRecoversOnWrite)
{
    struct Access {
        const char *name;
        std::size_t minSize; // the word must be at least this big for the access
        // Served or not; a write writes 9 into the first byte.
        std::function<bool(SharedWord &)> run;
    };
    const Access accesses[] = {
        {"read32", 4, [](SharedWord &w) { return w.read32().has_value(); }},
        {"read8", 1, [](SharedWord &w) { return w.read8().has_value(); }},
        {"readBytes", 1, [](SharedWord &w) { unsigned char b[255] = {}; return w.readBytes(b, w.size()) == w.size(); }},
        {"write32", 4, [](SharedWord &w) { return w.write32(9); }},
        {"write8", 1, [](SharedWord &w) { return w.write8(9); }},
        {"writeBytes", 1, [](SharedWord &w) { unsigned char b[255] = {9}; return w.writeBytes(b, w.size()) == w.size(); }},
    };
    const struct {
        const char *name;
        std::size_t size;
        const char *expected; // per access: served (+) or refused (-), then the file's size and first byte after it
    } words[] = {
        {"VarnholtO2", 4, "read32-0/0 read8-0/0 readBytes-0/0 write32+4/9 write8+4/9 writeBytes+4/9 refilled=42"},
        {"VarnholtEnd", 1, "read8-0/0 readBytes-0/0 write8+1/9 writeBytes+1/9 refilled=42"},
        {"VarnholtName", 255, "read32-0/0 read8-0/0 readBytes-0/0 write32+255/9 write8+255/9 writeBytes+255/9 refilled=42"},
    };
    const std::string prefix = m_words.prefix();
    for (const auto &word : words) {
        SCOPED_TRACE(word.name);
        const std::string path = wordPath(prefix, word.name);
        const auto told = testsupport::runInChild([&] {
            SharedWord w = SharedWord::open(prefix, word.name, word.size);
            if (!w.isMapped())
                return std::string("not mapped");
            std::string out;
            for (const Access &access : accesses) {
                if (word.size < access.minSize)
                    continue;
                if (::truncate(path.c_str(), 0) != 0)
                    return std::string("truncate failed");
                const bool served = access.run(w);
                struct stat st {};
                unsigned char first = 0;
                const int fd = ::open(path.c_str(), O_RDONLY);
                const bool seen = fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_size == 0 || ::pread(fd, &first, 1, 0) == 1);
                if (fd >= 0)
                    ::close(fd);
                if (!seen)
                    return std::string("file not readable");
                out += std::string(access.name) + (served ? "+" : "-") + std::to_string(st.st_size) + "/"
                       + std::to_string(first) + " ";
            }
            // Another program gives the file its size back and fills it.
            if (::truncate(path.c_str(), 0) != 0)
                return std::string("truncate failed");
            const int fd = ::open(path.c_str(), O_WRONLY);
            const unsigned char value = 42;
            const bool refilled = fd >= 0 && ::ftruncate(fd, off_t(word.size)) == 0 && ::pwrite(fd, &value, 1, 0) == 1;
            if (fd >= 0)
                ::close(fd);
            if (!refilled)
                return std::string("refill failed");
            const std::optional<std::uint8_t> back = w.read8();
            return out + "refilled=" + (back ? std::to_string(*back) : std::string("refused"));
        });
        ASSERT_TRUE(told.has_value()) << "the program ended on a word made smaller under it";
        EXPECT_EQ(*told, word.expected);
    }
}

// A word cut to a few bytes inside its first page gives no fault: the
// bytes past its end read as zero and a store there never reaches the
// file. Reads are refused as for any smaller file, and the first write
// gives the file its size back, so a program opening the word next maps it.
TEST_F(SharedWordTest, AWordCutInsideItsFirstPageGetsItsSizeBackAtTheNextWrite)
{
    const struct {
        const char *name;
        std::size_t size, cutTo;
        std::function<bool(SharedWord &)> write; // writes 7 into the first byte
    } words[] = {
        {"VarnholtO2", 4, 2, [](SharedWord &w) { return w.write32(7); }},
        {"VarnholtPrev", 1, 0, [](SharedWord &w) { return w.write8(7); }},
        {"VarnholtName", 255, 7, [](SharedWord &w) { const unsigned char b[1] = {7}; return w.writeBytes(b, 1) == 1; }},
    };
    for (const auto &word : words) {
        SCOPED_TRACE(word.name);
        SharedWord held = open(word.name, word.size);
        ASSERT_TRUE(held.isMapped());
        ASSERT_EQ(::truncate(wordPath(m_words.prefix(), word.name).c_str(), off_t(word.cutTo)), 0);
        EXPECT_EQ(held.fileState(), WordFile::Short);
        EXPECT_FALSE(held.read8().has_value()) << "a byte the file no longer holds";
        SharedWord late = open(word.name, word.size);
        EXPECT_EQ(late.error(), WordError::CantCreateMapView) << "too small for the next program";

        ASSERT_TRUE(word.write(held));
        EXPECT_EQ(held.fileState(), WordFile::Whole);
        struct stat st {};
        ASSERT_EQ(::stat(wordPath(m_words.prefix(), word.name).c_str(), &st), 0);
        EXPECT_EQ(std::size_t(st.st_size), word.size);
        SharedWord next = open(word.name, word.size);
        ASSERT_TRUE(next.isMapped()) << next.errorDetail().toStdString();
        EXPECT_EQ(next.read8(), std::optional<std::uint8_t>(7));
    }
}

// What stands at a word's name: the mapped file, a new file put in its
// place, or nothing.
TEST_F(SharedWordTest, TheFileStateTellsAReplacedOrRemovedWordFromItsOwn)
{
    SharedWord word = open("VarnholtI1", 4);
    ASSERT_TRUE(word.isMapped());
    EXPECT_EQ(word.fileState(), WordFile::Whole);
    const std::string path = wordPath(m_words.prefix(), "VarnholtI1");
    const std::string other = path + ".new";
    const int fd = ::open(other.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 4), 0);
    ::close(fd);
    ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
    EXPECT_EQ(word.fileState(), WordFile::Replaced);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_EQ(word.fileState(), WordFile::Missing);
    EXPECT_EQ(SharedWord().fileState(), WordFile::NotOpen);
}

// The guard takes only faults inside a word being touched: a file of the
// program's own, mapped and made smaller, still ends it as before.
TEST_F(SharedWordTest, AFaultOutsideTheWordsStillEndsTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string own = dir.filePath(QStringLiteral("own")).toStdString();
    const std::string prefix = m_words.prefix();
    const auto told = testsupport::runInChild([&] {
        SharedWord w = SharedWord::open(prefix, "VarnholtO4", 4); // the guard is in place from here
        const int fd = ::open(own.c_str(), O_RDWR | O_CREAT, 0600);
        if (!w.isMapped() || fd < 0 || ::ftruncate(fd, 4096) != 0)
            return std::string("no file");
        auto *page = static_cast<volatile unsigned char *>(::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
        if (page == MAP_FAILED || ::ftruncate(fd, 0) != 0)
            return std::string("no mapping");
        return std::string("survived ") + std::to_string(page[0]);
    });
    EXPECT_FALSE(told.has_value()) << *told;
}

TEST_F(SharedWordTest, SmallerExistingWordIsRefusedWithoutACrash)
{
    SharedWord small = open("VarnholtI7", 1); // another program made it 1 byte
    ASSERT_TRUE(small.isMapped());
    SharedWord w = open("VarnholtI7", 4);
    EXPECT_FALSE(w.isMapped());
    EXPECT_EQ(w.error(), WordError::CantCreateMapView);
    EXPECT_EQ(messageFor(w.error()), "Can't create map view");
    EXPECT_EQ(w.systemError(), EINVAL);
    EXPECT_TRUE(w.errorDetail().contains("1 bytes, 4 needed")) << w.errorDetail().toStdString();
    // Left alone by readers and writers.
    EXPECT_EQ(w.load32(), 0u);
    w.store32(0xFFFFFFFF);
    unsigned char bytes[4] = {9, 9, 9, 9};
    EXPECT_EQ(w.readBytes(bytes, 4), 0u);
    EXPECT_EQ(small.load8(), 0u);
}

TEST_F(SharedWordTest, LargerExistingWordMapsOurSizeOnly)
{
    SharedWord big = open("VarnholtName", 255);
    SharedWord w = open("VarnholtName", 4);
    ASSERT_TRUE(w.isMapped());
    EXPECT_EQ(w.size(), 4u);
    const unsigned char text[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(w.writeBytes(text, sizeof text), 4u);
    unsigned char back[8] = {};
    EXPECT_EQ(big.readBytes(back, sizeof back), sizeof back);
    EXPECT_EQ(back[3], 4);
    EXPECT_EQ(back[4], 0);
}

TEST_F(SharedWordTest, ByteRangesStayInsideTheWord)
{
    SharedWord w = open("VarnholtName", 255);
    unsigned char buf[300];
    std::fill(std::begin(buf), std::end(buf), 0xAB);
    EXPECT_EQ(w.writeBytes(buf, sizeof buf), 255u);
    EXPECT_EQ(w.writeBytes(buf, 10, 250), 5u);
    EXPECT_EQ(w.writeBytes(buf, 10, 255), 0u);
    EXPECT_EQ(w.readBytes(buf, sizeof buf, 254), 1u);
}

TEST_F(SharedWordTest, BadNamesAndSizesAreRefused)
{
    for (const auto &[name, size] : {std::pair<std::string_view, std::size_t>{"", 4}, {"a/b", 4}, {"VarnholtI1", 0}}) {
        SCOPED_TRACE(std::string(name));
        SharedWord w = open(name, size);
        EXPECT_FALSE(w.isMapped());
        EXPECT_EQ(w.error(), WordError::CantCreateFileMap);
        EXPECT_EQ(messageFor(w.error()), "Can't create file map");
        EXPECT_EQ(w.systemError(), EINVAL);
    }
}

TEST_F(SharedWordTest, WordOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant a word owned by another user";
    const std::string name = wordPath(m_words.prefix(), "VarnholtI5");
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 4), 0);
    ASSERT_EQ(::fchown(fd, 65534, 65534), 0);
    ::close(fd);
    SharedWord w = open("VarnholtI5", 4);
    EXPECT_FALSE(w.isMapped());
    EXPECT_EQ(w.error(), WordError::CantCreateFileMap);
    EXPECT_EQ(w.foreignFile().toStdString(), name);
    EXPECT_EQ(w.foreignOwner(), userName(65534));
}

TEST_F(SharedWordTest, AWordFileOfAnotherOwnerIsRefusedAndNamedWithItsOwner)
{
    // The file is ours; the opener is told to expect another owner, as a
    // word planted by another user looks to the student's programs.
    SharedWord made = open("VarnholtI1", 4);
    ASSERT_TRUE(made.isMapped()) << made.errorDetail().toStdString();
    made.store32(7);
    SharedWord w = SharedWord::open(m_words.prefix(), "VarnholtI1", 4, ::geteuid() + 1);
    EXPECT_FALSE(w.isMapped());
    EXPECT_EQ(w.error(), WordError::CantCreateFileMap);
    EXPECT_EQ(w.foreignFile().toStdString(), wordPath(m_words.prefix(), "VarnholtI1"));
    EXPECT_EQ(w.foreignOwner(), userName(::geteuid()));
    EXPECT_EQ(w.systemError(), EACCES);
    EXPECT_EQ(made.systemError(), 0);
    EXPECT_EQ(made.load32(), 7u) << "a refused word is left as it was";
}

TEST_F(SharedWordTest, ALinkInAWordsPlaceIsNeverFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string target = dir.filePath(QStringLiteral("victim")).toStdString();
    const int fd = ::open(target.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string link = wordPath(m_words.prefix(), "VarnholtO4");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    SharedWord w = open("VarnholtO4", 4);
    EXPECT_FALSE(w.isMapped());
    EXPECT_EQ(w.error(), WordError::CantCreateFileMap);
    EXPECT_EQ(w.systemError(), ELOOP) << "the system's own number for the refused link";
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0) << "the link's target was written";
}

// The words lie where the instance locks lie: a world whose lock is in
// the private fallback folder finds its words there too.
TEST(SharedWordPlace, TheRuntimeFolderOfTheLocksElseDevShm)
{
    const std::string fallback = QFile::encodeName(paths::runtimeFolder(paths::Environment{})).toStdString();
    ASSERT_FALSE(fallback.empty());
    const struct {
        const char *runtime;
        std::string folder;
    } cases[] = {{"/run/user/1000", "/run/user/1000"}, {"", fallback}, {"run/user/1000", fallback}};
    for (const auto &c : cases) {
        paths::Environment env;
        env.xdgRuntimeDir = QString::fromLatin1(c.runtime);
        EXPECT_EQ(wordFolder(env), c.folder) << c.runtime;
    }
}

TEST(SharedWordPlace, WordsLieInTheRuntimeFolderAndAnotherProgramFindsThem)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    testsupport::ScopedEnv env;
    env.set("XDG_RUNTIME_DIR", runtime.path());
    testsupport::TestWordPrefix words;

    SharedWord word = SharedWord::open(words.prefix(), "VarnholtO2", 4);
    ASSERT_TRUE(word.isMapped()) << word.errorDetail().toStdString();
    word.store32(0x5150);
    const std::string path = runtime.filePath(QString::fromStdString(words.prefix()) + "VarnholtO2").toStdString();
    EXPECT_EQ(wordPath(words.prefix(), "VarnholtO2"), path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 4);
    EXPECT_NE(::access(("/dev/shm" + objectName(words.prefix(), "VarnholtO2")).c_str(), F_OK), 0);

    const std::string prefix = words.prefix();
    const auto seen = testsupport::runInChild([&] {
        SharedWord child = SharedWord::open(prefix, "VarnholtO2", 4);
        return std::to_string(child.load32()) + (child.isFresh() ? " fresh" : " held");
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, std::to_string(0x5150) + " held");
    word.close();
    removeWord(words.prefix(), "VarnholtO2");
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
}

TEST(SharedWordNames, PrefixedPerUser)
{
    EXPECT_EQ(objectName("p.", "VarnholtI1"), "/p.VarnholtI1");
    EXPECT_EQ(defaultWordPrefix(), "varnholt." + std::to_string(::geteuid()) + ".");
}

// A run of the suite may be given words of its own; anything that could
// leave the word's name space falls back to the per-user prefix.
TEST(SharedWordNames, TheEnvironmentMayGiveAPlainPrefix)
{
    const std::string perUser = defaultWordPrefix();
    const struct {
        const char *value; // nullptr: unset
        std::string expected;
    } cases[] = {
        {nullptr, perUser},
        {"vhrun.42-a_b.", "vhrun.42-a_b."},
        {"", perUser},
        {"../x", perUser},
        {"a/b", perUser},
        {"a b", perUser},
        {"0123456789012345678901234567890123456789012345678901234567890123", "0123456789012345678901234567890123456789012345678901234567890123"},
        {"01234567890123456789012345678901234567890123456789012345678901234", perUser},
    };
    ::testing::internal::CaptureStderr();
    for (const auto &c : cases) {
        testsupport::ScopedEnv env;
        if (c.value)
            env.set("VARNHOLT_WORD_PREFIX", QString::fromLatin1(c.value));
        else
            env.unset("VARNHOLT_WORD_PREFIX");
        EXPECT_EQ(wordPrefixFromEnvironment(), c.expected) << (c.value ? c.value : "(unset)");
    }
    // A refused prefix is said on stderr, once however often the words ask.
    const std::string told = ::testing::internal::GetCapturedStderr();
    const std::string refused = "VARNHOLT_WORD_PREFIX is refused";
    ASSERT_NE(told.find(refused), std::string::npos) << told;
    EXPECT_EQ(told.find(refused, told.find(refused) + 1), std::string::npos) << told;
}

} // namespace
} // namespace platform::ipc
