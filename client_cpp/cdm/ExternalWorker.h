#pragma once

namespace Poker {
namespace cdm {

// One step of somebody else's work that the model thread runs once per pass,
// after the request time-out scan and before the pass's sleep (the
// notification pump registers itself here instead of running a thread).
class IExternalWorker {
public:
    virtual void doWork() = 0;

protected:
    ~IExternalWorker() = default;
};

}  // namespace cdm
}  // namespace Poker
