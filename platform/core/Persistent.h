#pragma once
// Base of objects that can copy themselves from another object: Assign asks the source to
// assign itself to the target when the target does not know the source's class.
#include <string>

class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual void Assign(const TPersistent& source) { source.AssignTo(*this); }
    virtual std::string ClassName() const = 0;

    // Raises EConvertError naming both classes when nothing knows how to copy.
    virtual void AssignTo(TPersistent& target) const;
};
