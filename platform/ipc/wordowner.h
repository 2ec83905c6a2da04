#pragma once
// Whether the program that drives a set of shared words still runs: the
// owner holds a read lock on a mark file beside the words for its whole
// life, and the system drops that lock however the owner ends (its exit, a
// signal, a kill), so a program holding the same words can tell that
// nobody drives them any more.
//
// The mark is a file of its own, so the words keep their names, sizes and
// contents: a program that knows nothing of the mark exchanges them as
// before. Several owners may hold the mark at once (read locks do not
// exclude each other); the words are driven while any of them runs.

#include <QString>

#include <string>
#include <string_view>

namespace platform::ipc {

// The mark's name among the words of a prefix (wordPath(prefix, kWordOwnerMark)).
inline constexpr std::string_view kWordOwnerMark = "VarnholtOwner";

class WordOwnerMark {
public:
    WordOwnerMark() = default;
    ~WordOwnerMark();
    WordOwnerMark(WordOwnerMark &&other) noexcept;
    WordOwnerMark &operator=(WordOwnerMark &&other) noexcept;
    WordOwnerMark(const WordOwnerMark &) = delete;
    WordOwnerMark &operator=(const WordOwnerMark &) = delete;

    // Makes the mark of prefix's words (mode 0600, this user's only) and
    // holds it. isHeld() is false when it could not be made or locked;
    // error() says why.
    [[nodiscard]] static WordOwnerMark hold(std::string_view prefix);

    bool isHeld() const { return m_fd >= 0; }
    const QString &error() const { return m_error; }
    void release();

private:
    int m_fd = -1;
    QString m_error;
};

enum class WordOwner {
    Runs,    // some program holds the mark
    Gone,    // nobody holds it, or it was never made
    Unknown, // it cannot be asked (a file of another user in its place, an error)
};

// Asks about the mark of prefix's words without taking it.
[[nodiscard]] WordOwner wordOwner(std::string_view prefix);

} // namespace platform::ipc
