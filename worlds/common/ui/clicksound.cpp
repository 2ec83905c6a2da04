#include "worlds/common/ui/clicksound.h"

#include <QDataStream>
#include <QDir>
#include <QGuiApplication>
#include <QSoundEffect>
#include <QUrl>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace worlds {

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 0.03;
constexpr double kPitchHz = 1800.0;
constexpr double kDecaySeconds = 0.004;

void putLe(QByteArray &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

} // namespace

QByteArray clickWave()
{
    const int samples = int(kRate * kSeconds);
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / kRate;
        const double v = 0.6 * std::sin(2.0 * std::numbers::pi * kPitchHz * t) * std::exp(-t / kDecaySeconds);
        putLe(pcm, std::uint32_t(std::uint16_t(std::int16_t(std::lround(v * 32767.0)))), 2);
    }
    QByteArray wav("RIFF");
    putLe(wav, std::uint32_t(36 + pcm.size()), 4);
    wav.append("WAVEfmt ");
    putLe(wav, 16, 4);        // size of the format block
    putLe(wav, 1, 2);         // PCM
    putLe(wav, 1, 2);         // mono
    putLe(wav, kRate, 4);     // samples per second
    putLe(wav, kRate * 2, 4); // bytes per second
    putLe(wav, 2, 2);         // bytes per sample
    putLe(wav, 16, 2);        // bits per sample
    wav.append("data");
    putLe(wav, std::uint32_t(pcm.size()), 4);
    return wav + pcm;
}

ClickSound::ClickSound(QObject *parent)
    : QObject(parent), m_file(QDir(QDir::tempPath()).filePath(QStringLiteral("varnholt-click-XXXXXX.wav")))
{
}

ClickSound::~ClickSound() = default;

bool ClickSound::load()
{
    // On the offscreen platform no one is there to hear, and the sound
    // system's loader would still be holding the sample when a short run
    // ends.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    // The sound system takes a file; the click is written once, on first
    // use, and removed with the program.
    const QByteArray wave = clickWave();
    if (!m_file.open() || m_file.write(wave) != wave.size() || !m_file.flush())
        return false;
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(m_file.fileName()));
    return true;
}

void ClickSound::play()
{
    if (!m_tried) {
        m_tried = true;
        if (!load())
            m_effect.reset();
    }
    if (m_effect)
        m_effect->play();
    emit played();
}

} // namespace worlds
