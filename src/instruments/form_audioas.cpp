/*
 * Both constructors end in RecorderWindow's, which takes the recorder, the lane count, the caption
 * and the object name and builds the whole window from them.
 */
#include "instruments/form_audioas.h"

#include <QCoreApplication>
#include <utility>

namespace ovel {

TFormAudioas::TFormAudioas(const Instruments& instruments, QWidget* parent)
    : TFormAudioas(instruments.audioas, parent) {}

TFormAudioas::TFormAudioas(std::shared_ptr<TraceRecorder> recorder, QWidget* parent)
    : RecorderWindow(std::move(recorder), TSimuAudioas::kChannels,
                     QCoreApplication::translate("ovelapp", "单通道示波器"),
                     QStringLiteral("FormAudioas"), parent) {}

}  // namespace ovel
