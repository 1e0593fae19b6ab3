#include "portada/rumbex1.h"

#include "platform/win32/WinExec.h"

TForm1* Form1 = nullptr;

void TForm1::DeclarePublished(TPublisher& publisher)
{
    publisher.Field("Shape1", Shape1);
    publisher.Field("Image1", Image1);
    publisher.Field("Image2", Image2);
    publisher.Field("Label1", Label1);
    publisher.Field("Label2", Label2);
    publisher.Field("Label3", Label3);
    publisher.Field("Label4", Label4);
    publisher.Field("Timer1", Timer1);
    publisher.Method("Timer1Timer", this, &TForm1::Timer1Timer);
}

// The card has been up long enough: start the converter and go. Whether it started or not, there
// is nothing more the card can do.
void TForm1::Timer1Timer(TObject*)
{
    WinExec("rumbex.exe", SW_HIDE);
    Application->Terminate();
}
