#pragma once
// Gives a component class its name: the static TypeName() used before an
// instance exists (singleton objects are named after their class) and the
// virtual ClassName() used in logs.
#define WK_CLASS_NAME(Name)                                              \
public:                                                                  \
    static const char* TypeName() { return #Name; }                      \
    std::string ClassName() const override { return #Name; }             \
                                                                         \
private:
