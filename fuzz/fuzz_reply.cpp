// Feeds arbitrary bytes to the reply decoder, as the channel does with an HTTP reply body,
// then writes the decoded body back and reads it again.
#include "remoting/Amf3Reader.h"
#include "remoting/Amf3Writer.h"
#include "remoting/ReplyDecoder.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReplyOutcome outcome = ReplyOutcome::decode(bytes, QStringLiteral("/1"));
    if (!outcome.fault) {
        const QByteArray again = Amf3Writer::encode(outcome.body);
        Amf3Reader::decode(again);
    }
    // The same bytes as one bare AMF 3 value.
    Amf3Reader::decode(bytes);
    return 0;
}
