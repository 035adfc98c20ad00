#pragma once

class SensorTrigger;

// A prop that reacts to a sensor's sphere reaching it and leaving it.
class IEffector {
public:
    virtual ~IEffector() = default;
    virtual void OnEnterSensor(SensorTrigger& sensor) = 0;
    virtual void OnExitSensor(SensorTrigger& sensor) = 0;
};
