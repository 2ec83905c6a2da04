#pragma once
// Named shared-memory words: small files mapped shared into every program
// that opens them.
//
// Every program of the suite opens a word by name and creates it when nobody
// has yet; nobody owns a word and the last writer wins. The other programs
// expect a word to vanish with its last holder, so that a new one reads as
// zero. The files outlive their holders, so
// each holder keeps a shared lock on the file: an opener that finds no
// other holder starts the word afresh at zero, and a word held by a running
// program keeps its value.
//
// The files lie in the user's private runtime folder (the one the instance
// locks use: paths::runtimeFolder): no other user can create a name there,
// so nobody can take a word away from the student. Without any such folder
// they lie in /dev/shm, where another user can plant a file under a word's
// name; such a word is refused and reported with the file's owner.
//
// Names carry a prefix: per user at run time, per test in the tests,
// so parallel tests never meet each other or a running simulator.

#include "platform/paths/paths.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <unistd.h>

namespace platform::ipc {

enum class WordError {
    None,
    CantCreateFileMap, // the object could not be opened or created
    CantCreateMapView, // the object is smaller than asked, or mapping failed
};

// The message the student is shown for each failure.
QString messageFor(WordError error);

// What stands at a word's name now, against the file this program mapped.
enum class WordFile {
    Whole,    // the mapped file, with every byte of the word
    Short,    // the mapped file, made smaller than the word
    Replaced, // another file stands at the name: programs opening it now meet that one
    Missing,  // nothing stands at the name any more
    NotOpen,  // this program holds no such word
};

// The prefix every program uses unless told otherwise: one per user.
std::string defaultWordPrefix();
// The prefix a program of the suite takes when it starts: the environment
// variable VARNHOLT_WORD_PREFIX when it holds a plain name (1 to 64 letters,
// digits, ".", "_" or "-"), else defaultWordPrefix(). Programs started by
// the simulator inherit the variable, so a whole run of the suite (a test's
// simulator and its world) shares words no other run meets.
std::string wordPrefixFromEnvironment();
// The object name of a word: "/" + prefix + word name.
std::string objectName(std::string_view prefix, std::string_view wordName);
// The one place every program of the suite keeps the words: the private
// runtime folder (paths::runtimeFolder), else /dev/shm.
std::string wordFolder(const paths::Environment &env = paths::Environment::fromProcess());
// The file of a word: wordFolder() + objectName(prefix, wordName).
std::string wordPath(std::string_view prefix, std::string_view wordName);
// Removes a word's file (tests clean up after themselves with it; the
// programs never remove a word another program may hold).
void removeWord(std::string_view prefix, std::string_view wordName);
// The login name of a user, or the number when the system knows no name.
QString userName(uid_t uid);
// The login name of the user running this program.
QString currentUserName();

class SharedWord {
public:
    SharedWord() = default;
    ~SharedWord();
    SharedWord(SharedWord &&other) noexcept;
    SharedWord &operator=(SharedWord &&other) noexcept;
    SharedWord(const SharedWord &) = delete;
    SharedWord &operator=(const SharedWord &) = delete;

    // Opens or creates the word with exactly `size` bytes mapped. On failure
    // the word is not mapped and error() says why. The file must belong to
    // `owner` (this user; tests name another to stand for a planted file).
    static SharedWord open(std::string_view prefix, std::string_view wordName, std::size_t size,
                           uid_t owner = ::geteuid());

    bool isMapped() const { return m_view != nullptr; }
    WordError error() const { return m_error; }
    // The system's error number of a failed open (errno of the call that
    // failed); the open's own refusals give EACCES for another user's file
    // and EINVAL for a file that cannot hold the word (not a regular file,
    // smaller than the word). 0 when the word opened.
    int systemError() const { return m_systemError; }
    QString errorDetail() const { return m_detail; }
    // The file of a word that another user's file stands in the place of,
    // and that user's name; both empty otherwise.
    QString foreignFile() const { return m_foreignFile; }
    QString foreignOwner() const { return m_foreignOwner; }
    // True when this open started the word afresh (no other holder), so its
    // content is zero rather than another program's last value.
    bool isFresh() const { return m_fresh; }
    std::size_t size() const { return m_size; }

    // A 4-byte word read or written whole in one aligned operation; writes
    // are flushed. Nothing, or false, when the word is not mapped, or when
    // its file no longer holds the word's bytes: any program of the user can
    // make the file smaller while it is mapped, and such an access is
    // refused instead of ending the program (a file cut inside the word's
    // first page gives no fault, so the size is looked at first). A write
    // first gives such a file the word's size back (the bytes lost read as
    // zero), so the word serves again, for this program and for every one
    // that opens it next; reads are refused until then.
    [[nodiscard]] std::optional<std::uint32_t> read32() const;
    [[nodiscard]] bool write32(std::uint32_t bits);
    [[nodiscard]] std::optional<std::uint8_t> read8() const;
    [[nodiscard]] bool write8(std::uint8_t value);
    // The same for callers that need no answer: a refused read gives 0, a
    // refused write is dropped.
    [[nodiscard]] std::uint32_t load32() const { return read32().value_or(0); }
    void store32(std::uint32_t bits) { (void)write32(bits); }
    [[nodiscard]] std::uint8_t load8() const { return read8().value_or(0); }
    void store8(std::uint8_t value) { (void)write8(value); }
    // Byte ranges, bounded by the word's size: the bytes copied, 0 when the
    // access is refused as above. writeBytes flushes the whole word.
    [[nodiscard]] std::size_t readBytes(void *out, std::size_t count, std::size_t offset = 0) const;
    std::size_t writeBytes(const void *in, std::size_t count, std::size_t offset = 0);
    void flush();

    // What stands at the word's name now (see WordFile).
    [[nodiscard]] WordFile fileState() const;
    // Gives the mapped file the word's size back when it was made smaller;
    // false when it could not be (the reason in errorDetail()).
    [[nodiscard]] bool giveSizeBack();

    // Unmaps the view and lets go of the object.
    void close();

private:
    void fail(WordError error, int code, QString detail);
    // fail() with errno as it stands and its text.
    void failSystem(WordError error, const QString &what);
    // Runs store on the view; after a refusal gives the file its size back
    // and runs it once more. Flushes what was written.
    template <typename Store>
    bool writeGuarded(Store &&store);
    // Grows the file back to the word's size when it was made smaller.
    [[nodiscard]] bool restoreSize();
    // Whether the file still holds every byte of the word.
    [[nodiscard]] bool holdsWord() const;
    void failForeign(const QString &path, uid_t owner);

    int m_fd = -1;
    std::string m_path;
    unsigned char *m_view = nullptr;
    std::size_t m_size = 0;
    bool m_fresh = false;
    WordError m_error = WordError::None;
    int m_systemError = 0;
    QString m_detail;
    QString m_foreignFile;
    QString m_foreignOwner;
};

} // namespace platform::ipc
