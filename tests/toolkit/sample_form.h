#pragma once
// The toolkit tests' window of every kind of control (tests/toolkit/layouts/sample.layout).
#include "toolkit/forms.h"

class SampleForm : public TForm {
public:
    SampleForm() : TForm("sample") {}
};
