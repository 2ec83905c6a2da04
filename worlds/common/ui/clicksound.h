#pragma once
// The click of a pendant button or a Camera Control view button: one short
// sound made in code, played in the background so the press acts at once.
// A machine without sound output clicks silently; the world runs on.

#include <QByteArray>
#include <QObject>
#include <QTemporaryFile>

#include <memory>

class QSoundEffect;

namespace worlds {

// The click as a WAV file: 16-bit mono samples of a short decaying tone.
QByteArray clickWave();

class ClickSound : public QObject {
    Q_OBJECT
public:
    explicit ClickSound(QObject *parent = nullptr);
    ~ClickSound() override;

    // Starts the click and returns at once.
    void play();

signals:
    // Every click, whether or not the machine can sound it.
    void played();

private:
    [[nodiscard]] bool load();

    QTemporaryFile m_file;
    std::unique_ptr<QSoundEffect> m_effect;
    bool m_tried = false;
};

} // namespace worlds
