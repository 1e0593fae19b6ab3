object Form1: TForm1
  Left = 282
  Top = 227
  BorderStyle = bsNone
  Caption = 'Form1'
  ClientHeight = 209
  ClientWidth = 449
  Color = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon.Images = (
    'rumbex-32.png'
    'rumbex-16.png')
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Shape1: TShape
    Left = 0
    Top = 0
    Width = 449
    Height = 209
    Pen.Color = clSilver
    Pen.Width = 3
  end
  object Image1: TImage
    Left = 16
    Top = 24
    Width = 161
    Height = 153
    Picture.FileName = 'portada-mapa.jpg'
    Stretch = True
  end
  object Image2: TImage
    Left = 224
    Top = 16
    Width = 137
    Height = 52
    Picture.FileName = 'portada-titulo.jpg'
    Stretch = True
  end
  object Label1: TLabel
    Left = 240
    Top = 88
    Width = 105
    Height = 29
    Caption = 'RUMBEX'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -24
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label2: TLabel
    Left = 352
    Top = 184
    Width = 78
    Height = 16
    Caption = 'Versi'#243'n 1.0'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label3: TLabel
    Left = 180
    Top = 120
    Width = 248
    Height = 13
    Caption = 'Programa para la Conversi'#243'n de Coordenadas'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clGray
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label4: TLabel
    Left = 195
    Top = 134
    Width = 212
    Height = 13
    Caption = 'entre Proyecciones TM y Geod'#233'sicas'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clGray
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Timer1: TTimer
    Interval = 4000
    OnTimer = Timer1Timer
  end
end
