#pragma once
// The first step of almost every property setter: store the value and say
// whether it differed, so that the setter notifies only on a real change.
template <class T, class U>
bool AssignIfChanged(T& field, const U& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
