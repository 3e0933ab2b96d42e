#pragma once

// Message types registered by the frame and message fuzz targets, so that
// bodies of every common field kind are read whether or not the protocol's
// catalogue is built in. Identifiers from 3001 on stay clear of the protocol's.

#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Serializer.h"
#include "tvl/Core/StringUtf8.h"

namespace fuzzframes {

inline Poker::CMessageFactory& factory() {
    using namespace Poker;
    using tvl::base::CStringUtf8;
    static CMessageFactory& instance = []() -> CMessageFactory& {
        CMessageFactory& f = CMessageFactory::instance();
        CFieldDescriptor* chat[] = {
            new CValueFieldDescriptor<unsigned int>("seat", "", 0, false, 0),
            new CValueFieldDescriptor<CStringUtf8>("text", "", 0, false),
        };
        f.registerMessageType(new CMessageType(3001, "FuzzChat", 2, chat));
        f.registerMessageType(new CMessageType(3002, "FuzzBlank"));
        CFieldDescriptor* mixed[] = {
            new CValueFieldDescriptor<long long>("funds", "", 0, false),
            new CValueAsFieldDescriptor<bool, char>("flag", "", 0, false),
            new CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>("ints", "", 0, false),
            new CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>("texts", "", 250, false),
            new CValueFieldDescriptor<double>("ratio", "", 0, false),
            new CMessageWrapperDescriptor("nested", "", 0, false),
            new CValueFieldDescriptor<int>("gone", "", 300, true, -1),
        };
        f.registerMessageType(new CMessageType(3003, "FuzzMixed", 7, mixed));
        return f;
    }();
    return instance;
}

}  // namespace fuzzframes
