// Feeds arbitrary bytes to the reply decoder, as the channel does with an HTTP reply body,
// converts the body as a service client would, then writes it back and reads it again.
#include "remoting/Amf3Reader.h"
#include "remoting/Amf3Writer.h"
#include "remoting/RecordConversion.h"
#include "remoting/RemoteObject.h"
#include "remoting/ReplyDecoder.h"
#include "valueObjects/GridsageAuditResponse.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/PlayerSeason.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every alias, so that typed objects decode into records.
    UserResponse::_initRemoteClassAlias();
    UserProfile::_initRemoteClassAlias();
    PlayerResponse::_initRemoteClassAlias();
    PlayerSeason::_initRemoteClassAlias();
    QuestionResponse::_initRemoteClassAlias();
    GridsageAuditResponse::_initRemoteClassAlias();
    UserResponse::ensureRegistered();
    PlayerResponse::ensureRegistered();
    QuestionResponse::ensureRegistered();
    GridsageAuditResponse::ensureRegistered();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReplyOutcome outcome = ReplyOutcome::decode(bytes, QStringLiteral("/1"));
    if (!outcome.fault) {
        QString error;
        RecordConversion::convertResult({QStringLiteral("op"), &UserResponse::staticRecordType(), nullptr},
                                        outcome.body, &error);
        RecordConversion::convertResult({QStringLiteral("op"), nullptr, &UserProfile::staticRecordType()},
                                        outcome.body, &error);
        Amf3Reader::decode(Amf3Writer::encode(outcome.body));
    }
    // The same bytes as one bare AMF 3 value.
    Amf3Reader::decode(bytes);
    return 0;
}
