<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>quantaro-convert</name>
    <message>
        <source>quantity	page	symbol	unit
</source>
        <translation>物理量	ページ	記号	単位
</translation>
    </message>
    <message>
        <source> or </source>
        <translation> または </translation>
    </message>
    <message>
        <source>Try &apos;quantaro-convert --help&apos; for more information.
</source>
        <translation>詳しくは &apos;quantaro-convert --help&apos; を実行してください。
</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>%1 というオプションはありません</translation>
    </message>
    <message>
        <source>QUANTITY, FROM and TO are needed</source>
        <translation>物理量、換算前単位、換算後単位を指定してください</translation>
    </message>
    <message>
        <source>unknown quantity %1; choose one of:</source>
        <translation>物理量 %1 はありません。次のどれかを指定してください:</translation>
    </message>
    <message>
        <source>unknown unit %1 for %2 (%3); its units are:</source>
        <translation>%3（%2）に単位 %1 はありません。単位は次のとおりです:</translation>
    </message>
    <message>
        <source>unknown unit %1 and %2 for %3 (%4); its units are:</source>
        <translation>%4（%3）に単位 %1 と %2 はありません。単位は次のとおりです:</translation>
    </message>
    <message>
        <source>Converts each VALUE of QUANTITY from the unit FROM to the unit TO and prints one
result per line, exactly as Quantaro&apos;s window writes it in its output field.
Without VALUEs, reads one value per line from standard input.

  QUANTITY  a page caption (長さ, 温度, 磁束密度) or an English name (length,
            temperature, magnetic-flux-density)
  FROM, TO  a unit&apos;s caption (feet, &quot;K （絶対温度）&quot;, &quot;N (kg･m/s^2)&quot;) or its
            symbol, the caption&apos;s first word (K, C, F, N, Pa, J, Wh)
  Names are matched exactly and case-sensitively: C and c are different units.
</source>
        <translation>物理量 の各 値 を 換算前単位 から 換算後単位 に換算し、結果を 1 行に 1 つずつ、
Quantaro のウィンドウが出力欄に書くとおりに表示します。値 を与えないときは、
標準入力から 1 行に 1 つずつ値を読みます。

  物理量      ページの見出し（長さ、温度、磁束密度）または英語名（length、
              temperature、magnetic-flux-density）
  換算前単位、換算後単位
              単位のボタンの表示（feet、&quot;K （絶対温度）&quot;、&quot;N (kg･m/s^2)&quot;）
              またはその記号、つまり表示の最初の語（K、C、F、N、Pa、J、Wh）
  名前は大文字と小文字を区別して、そのとおりに一致するものを探します。
  C と c は別の単位です。
</translation>
    </message>
    <message>
        <source>  -l, --list     print a heading, then one line per unit, tab-separated: the
                 quantity&apos;s English name, its page caption, the unit&apos;s symbol
                 and its caption
  -h, --help     print this help and exit
  -V, --version  print the version and exit
  --             take every later argument as QUANTITY, FROM, TO or a VALUE

A value that fails is reported on standard error with its position and the
window&apos;s message; the other values are still converted.

Exit status: 0 if every value converted, 1 if a value failed (or input or output
failed), 2 if a quantity or unit does not exist or the command line is
malformed.
</source>
        <translation>  -l, --list     見出しに続けて 1 行に 1 単位ずつ、タブ区切りで表示します:
                 物理量の英語名、ページの見出し、単位の記号、単位の表示
  -h, --help     このヘルプを表示して終了します
  -V, --version  バージョンを表示して終了します
  --             以降の引数はすべて名前か値とみなします

換算できない値は、その位置とウィンドウのメッセージを標準エラー出力に書いて
知らせます。ほかの値はそれでも換算します。

終了ステータス: すべての値を換算したとき 0、換算できない値があったとき（または
入出力に失敗したとき）1、物理量や単位が存在しないとき、またはコマンド行が
正しくないとき 2。
</translation>
    </message>
    <message>
        <source>Numbers are read and written as the locale has them (LC_ALL, else LC_NUMERIC,
else LANG): 1,5 under de_DE.UTF-8, 1.5 under C.UTF-8. With the base unit (the
first one --list shows) on both sides a value comes back as it was given.
</source>
        <translation>数値はロケール（LC_ALL、なければ LC_NUMERIC、なければ LANG）に従って読み書き
します。de_DE.UTF-8 では 1,5、C.UTF-8 では 1.5 です。両側に基準単位（--list が
最初に示す単位）を選ぶと、値は与えたとおりに返ります。
</translation>
    </message>
    <message>
        <source>Numbers are read and written as the Windows region settings have them (the
regional format and its decimal symbol): 1,5 under German (Germany), 1.5 under
English (United States); LC_ALL, LC_NUMERIC and LANG play no part. With the
base unit (the first one --list shows) on both sides a value comes back as it
was given.
</source>
        <translation>数値は Windows の地域の設定（地域の書式とその小数点の記号）に従って読み書き
します。「ドイツ語 (ドイツ)」では 1,5、「英語 (米国)」では 1.5 です。LC_ALL、
LC_NUMERIC、LANG は関係しません。両側に基準単位（--list が最初に示す単位）を
選ぶと、値は与えたとおりに返ります。
</translation>
    </message>
    <message>
        <source>Usage: quantaro-convert QUANTITY FROM TO [VALUE...]
       quantaro-convert --explain [--format=tsv] QUANTITY FROM TO [VALUE...]
       quantaro-convert --list | --help | --version
</source>
        <translation>使い方: quantaro-convert 物理量 換算前単位 換算後単位 [値...]
        quantaro-convert --explain [--format=tsv] 物理量 換算前単位 換算後単位 [値...]
        quantaro-convert --list | --help | --version
</translation>
    </message>
    <message>
        <source>  --explain      show how each result is made: the value as read, then each step
                 of the FROM unit&apos;s chain to the base unit and of the TO unit&apos;s
                 chain out of it, with its constant as the catalogue writes it and
                 as the double it is, the exact result, that rounded to a 64-bit
                 significand and that rounded to a double (marked where a rounding
                 changed the value) and the text the window writes; last, the
                 result line as without --explain
  --format=tsv   with --explain: tab-separated rows for scripts, one per step,
                 under a heading line (the columns: man quantaro-convert)
</source>
        <translation>  --explain      各結果の求め方を示します: 読み取った値に続けて、換算前単位から
                 基準単位への段階と基準単位から換算後単位への段階を 1 つずつ、
                 カタログに書かれた定数とそれが表す倍精度の値、厳密な結果、それを
                 64 ビット仮数に丸めた値、さらに倍精度に丸めた値（丸めで値が変わった
                 ところに印を付けます）、ウィンドウが書く文字列とともに示し、最後に
                 --explain なしのときと同じ結果の行を書きます
  --format=tsv   --explain とともに: スクリプト向けに、見出し行に続けて 1 段階
                 1 行のタブ区切りの行を書きます（列の説明: man quantaro-convert）
</translation>
    </message>
    <message>
        <source>unknown format %1: text or tsv</source>
        <translation>%1 という形式はありません（text か tsv を指定してください）</translation>
    </message>
    <message>
        <source>--format needs --explain</source>
        <translation>--format は --explain とともに指定してください</translation>
    </message>
    <message>
        <source>  %1, step %2 of %3: %4 %5
</source>
        <translation>  %1、段階 %2/%3: %4 %5
</translation>
    </message>
    <message>
        <source>    constant: %1 (%2)
</source>
        <translation>    定数: %1 (%2)
</translation>
    </message>
    <message>
        <source>    exact: %1 %2 %3 = %4
</source>
        <translation>    厳密値: %1 %2 %3 = %4
</translation>
    </message>
    <message>
        <source>  ← rounded</source>
        <translation>  ← 丸めで変化</translation>
    </message>
    <message>
        <source>    64-bit: %1 (%2)%3
</source>
        <translation>    64 ビット仮数: %1 (%2)%3
</translation>
    </message>
    <message>
        <source>    double: %1 (%2)%3
</source>
        <translation>    倍精度: %1 (%2)%3
</translation>
    </message>
    <message>
        <source>    window: %1
</source>
        <translation>    ウィンドウ表示: %1
</translation>
    </message>
    <message>
        <source>    stopped here: %1
</source>
        <translation>    ここで停止: %1
</translation>
    </message>
    <message>
        <source>  the base unit on both sides: no step runs, the text is copied as it was given
</source>
        <translation>  両側とも基準単位: 計算は行わず、値を与えたとおりに写します
</translation>
    </message>
    <message>
        <source>  read as %1 (%2)
</source>
        <translation>  読み取った値: %1 (%2)
</translation>
    </message>
    <message>
        <source>  does not read as a number
</source>
        <translation>  数値として読めません
</translation>
    </message>
    <message>
        <source>quantaro-convert is a command for a command prompt: open Command Prompt (cmd) or
PowerShell, go to this program&apos;s folder and run it there, for example:
  quantaro-convert.exe 長さ feet inch 1
Press any key to close this window.
</source>
        <translation>quantaro-convert はコマンドプロンプトで使うコマンドです。コマンドプロンプト（cmd）か
PowerShell を開き、このプログラムのフォルダーで、たとえば次のように実行します。
  quantaro-convert.exe 長さ feet inch 1
何かキーを押すと、このウィンドウを閉じます。
</translation>
    </message>
</context>
</TS>
