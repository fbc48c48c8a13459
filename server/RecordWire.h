#pragma once

#include <QVariant>

// The reply form with plain arrays: the codec writes a RecordList as an ArrayCollection, so for
// the full-message form records become typed objects whose lists are plain arrays.
namespace RecordWire {
QVariant withPlainArrays(const QVariant &value);
}
