#pragma once
// The title card: a borderless white card with the map picture, the title banner and the
// program's name, shown for four seconds before the converter starts.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TForm1 : public TForm
{
public: // published
    TShape* Shape1 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TTimer* Timer1 = nullptr;
    void Timer1Timer(TObject* Sender);

    // The designer's published section stays apart from the public one.
public: // NOLINT(readability-redundant-access-specifiers)
    explicit TForm1(TComponent* Owner) : TForm(Owner) {}
    CString ClassName() const override { return "TForm1"; }
    void DeclarePublished(TPublisher& publisher) override;
};

extern TForm1* Form1;
