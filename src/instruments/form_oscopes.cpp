/*
 * Passes the oscilloscope's recorder, channel count, caption and object name to RecorderWindow,
 * which replaces a null recorder with an empty one of that many channels.
 */
#include "instruments/form_oscopes.h"

#include <QCoreApplication>
#include <utility>

namespace ovel {

TFormOScopes::TFormOScopes(const Instruments& instruments, QWidget* parent)
    : TFormOScopes(instruments.oscopes, parent) {}

TFormOScopes::TFormOScopes(std::shared_ptr<TraceRecorder> recorder, QWidget* parent)
    : RecorderWindow(std::move(recorder), TSimuOScopes::kChannels,
                     QCoreApplication::translate("ovelapp", "示波器"),
                     QStringLiteral("FormOScopes"), parent) {}

}  // namespace ovel
