<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Association</name>
    <message>
        <source>関連付けを設定する(&amp;R)</source>
        <translation>&amp;Register File Association</translation>
    </message>
    <message>
        <source>関連付けを外す(&amp;R)</source>
        <translation>&amp;Remove File Association</translation>
    </message>
</context>
<context>
    <name>BatchOutput</name>
    <message>
        <source>終了しました。</source>
        <translation>Finished.</translation>
    </message>
    <message>
        <source>ファイル出力</source>
        <translation>File Output</translation>
    </message>
    <message>
        <source>パスワードのハッシュを計算しています...</source>
        <translation>Hashing the passwords...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>取り消しています...</source>
        <translation>Cancelling...</translation>
    </message>
    <message>
        <source>パスワードのハッシュを作れません。libcrypt を読み込めません：%1</source>
        <translation>Cannot hash the passwords: libcrypt cannot be loaded: %1</translation>
    </message>
    <message>
        <source>パスワードのハッシュを作れません：%1</source>
        <translation>Cannot hash the passwords: %1</translation>
    </message>
    <message>
        <source>作ったハッシュがパスワードと一致しません。ファイルは書き出していません。</source>
        <translation>A hash did not verify against its password. Nothing was written.</translation>
    </message>
    <message>
        <source>%1 のライブラリが既知のパスワードとソルトに誤ったハッシュを返しました。ライブラリが壊れているおそれがあります。ファイルは書き出していません。</source>
        <translation>The %1 library gave a wrong hash for a known password and salt: it may be broken. Nothing was written.</translation>
    </message>
    <message>
        <source>使える文字がないため、パスワードが空になります。空のパスワードのハッシュは書き出しません。</source>
        <translation>No character can be used, so the passwords would be empty. Empty passwords are not hashed.</translation>
    </message>
    <message>
        <source>bcrypt はパスワードの先頭 72 バイトしか使いません。文字数を 72 以下にしてください。</source>
        <translation>bcrypt uses only the first 72 bytes of a password. Set the length to 72 or less.</translation>
    </message>
</context>
<context>
    <name>CommandGuard</name>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>ファイル %1 に書き込めません: %2</source>
        <translation>Cannot write to file %1: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; の設定に失敗しました</source>
        <translation>Failed to set &apos;%1&apos;</translation>
    </message>
    <message>
        <source>ファイル %1 を読み込めません: %2</source>
        <translation>Cannot read file %1: %2</translation>
    </message>
    <message>
        <source>ファイル %1 を読み込めません: 通常のファイルではありません</source>
        <translation>Cannot read file %1: not a regular file</translation>
    </message>
    <message>
        <source>ファイル %1 を読み込めません: %2 を超える大きさです</source>
        <translation>Cannot read file %1: larger than %2</translation>
    </message>
    <message>
        <source>%1 に書き込めません: 通常のファイルではありません</source>
        <translation>Cannot write to %1: not a regular file</translation>
    </message>
</context>
<context>
    <name>DocumentState</name>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>%1 行目: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>トピックがありません。</source>
        <translation>There are no topics.</translation>
    </message>
    <message>
        <source>トピック %1 に @title がありません。</source>
        <translation>Topic %1 has no @title.</translation>
    </message>
    <message>
        <source>関連トピック %1 がありません。</source>
        <translation>There is no related topic %1.</translation>
    </message>
    <message>
        <source>@topic の前に %1 があります。</source>
        <translation>%1 comes before @topic.</translation>
    </message>
    <message>
        <source>@title が空か、重複しています。</source>
        <translation>@title is empty or repeated.</translation>
    </message>
    <message>
        <source>%1 は使えません。</source>
        <translation>%1 cannot be used.</translation>
    </message>
    <message>
        <source>トピックの識別子がありません。</source>
        <translation>The topic has no identifier.</translation>
    </message>
    <message>
        <source>トピック %1 が重複しています。</source>
        <translation>Topic %1 appears twice.</translation>
    </message>
    <message>
        <source>@topic の前に本文があります。</source>
        <translation>Body text comes before @topic.</translation>
    </message>
    <message>
        <source>UTF-8 のテキストではありません。</source>
        <translation>The file is not UTF-8 text.</translation>
    </message>
    <message>
        <source>Sorvat のヘルプファイルではありません。</source>
        <translation>This is not a Sorvat help file.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>The file is not a regular file.</translation>
    </message>
    <message>
        <source>%1 を超える大きさです。</source>
        <translation>The file is larger than %1.</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>ファイルを開けません。</source>
        <translation>The file cannot be opened.</translation>
    </message>
</context>
<context>
    <name>HelpIndex</name>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Sorvat ヘルプ</source>
        <translation>Sorvat Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>キーワード(&amp;K)</source>
        <translation>&amp;Keywords</translation>
    </message>
    <message>
        <source>検索するキーワード(&amp;W)：</source>
        <translation>Type a key&amp;word:</translation>
    </message>
    <message>
        <source>関連項目：</source>
        <translation>See also: </translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>, </translation>
    </message>
    <message>
        <source>Sorvat ヘルプ - %1</source>
        <translation>Sorvat Help - %1</translation>
    </message>
    <message>
        <source>ヘルプファイルが見つかりません。</source>
        <translation>The help file cannot be found.</translation>
    </message>
    <message>
        <source>ヘルプファイルを読み込めません。</source>
        <translation>The help file cannot be read.</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>新規作成(N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>ファイル出力(&amp;F)...</source>
        <translation>&amp;File Output...</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>Sorvatの終了(&amp;X)</source>
        <translation>E&amp;xit Sorvat</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>ツール(T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>生成と同時にクリップボードにコピー(&amp;C)</source>
        <translation>&amp;Copy to Clipboard on Generating</translation>
    </message>
    <message>
        <source>起動時に前回開いていたファイルを読み込む(&amp;L)</source>
        <translation>&amp;Load the Last File at Start-up</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>トピックの検索(&amp;S)</source>
        <translation>&amp;Search Topics</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About Sorvat...</translation>
    </message>
    <message>
        <source>ツールバー</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source> 新規 </source>
        <translation>New</translation>
    </message>
    <message>
        <source>新規作成</source>
        <comment>accessible name</comment>
        <translation>New</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>開く</source>
        <comment>accessible name</comment>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <comment>accessible name</comment>
        <translation>Save</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>コピー</source>
        <comment>accessible name</comment>
        <translation>Copy</translation>
    </message>
    <message>
        <source>クリップボードの自動消去(&amp;A)</source>
        <translation>C&amp;lear Clipboard Automatically</translation>
    </message>
    <message>
        <source>しない(&amp;N)</source>
        <translation>&amp;Never</translation>
    </message>
    <message>
        <source>10 秒後(&amp;1)</source>
        <translation>After &amp;10 seconds</translation>
    </message>
    <message>
        <source>30 秒後(&amp;3)</source>
        <translation>After &amp;30 seconds</translation>
    </message>
    <message>
        <source>1 分後(&amp;M)</source>
        <translation>After 1 &amp;minute</translation>
    </message>
    <message>
        <source>5 分後(&amp;5)</source>
        <translation>After &amp;5 minutes</translation>
    </message>
    <message>
        <source>紛らわしい文字を禁止(&amp;L)</source>
        <translation>&amp;Forbid Look-alike Characters</translation>
    </message>
    <message>
        <source>サイトの規則で生成(&amp;S)...</source>
        <translation>Generate for a &amp;Site...</translation>
    </message>
    <message>
        <source>パスフレーズの生成(&amp;P)...</source>
        <translation>Generate a &amp;Passphrase...</translation>
    </message>
</context>
<context>
    <name>PassphraseText</name>
    <message>
        <source>%1 行目が UTF-8 のテキストではありません</source>
        <translation>Line %1 is not UTF-8 text</translation>
    </message>
    <message>
        <source>%1 行目に制御文字があります</source>
        <translation>Line %1 holds a control character</translation>
    </message>
    <message>
        <source>この設定で選べる単語は %1 語です (2 語以上必要です)</source>
        <translation>Words left to draw from with these settings: %1 (at least 2 are needed)</translation>
    </message>
    <message>
        <source>区切りは %1 文字までです</source>
        <translation>The separator takes %1 characters at most</translation>
    </message>
    <message>
        <source>区切りにタブや改行は使えません</source>
        <translation>The separator cannot hold a tab or a line break</translation>
    </message>
    <message>
        <source>単語の数は %1～%2 です</source>
        <translation>The number of words is %1 to %2</translation>
    </message>
    <message>
        <source>区切りなしで単語が分かれるのは「先頭だけ大文字」のときだけです</source>
        <translation>Without a separator only Title Case keeps words apart</translation>
    </message>
    <message>
        <source>区切りなしでは単語がつながります: %1 行目の単語が大文字 1 つで始まっていません</source>
        <translation>Without a separator the words run together: the word on line %1 does not start with its only capital</translation>
    </message>
    <message>
        <source>%1 行目に、見えない文字か文字の向きを変える文字 (%2) があります</source>
        <translation>Line %1 holds a character that is invisible or turns the text&apos;s direction (%2)</translation>
    </message>
    <message>
        <source>%1 行目の単語が %2 文字を超えています</source>
        <translation>The word on line %1 is longer than %2 characters</translation>
    </message>
    <message>
        <source>区切りに、見えない文字か文字の向きを変える文字 (%1) は使えません</source>
        <translation>The separator cannot hold a character that is invisible or turns the text&apos;s direction (%1)</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SiteRulesText</name>
    <message>
        <source>%1（規則の終わりです）</source>
        <translation>%1, found the end of the rules</translation>
    </message>
    <message>
        <source>%1（「%2」があります）</source>
        <translation>%1, found &apos;%2&apos;</translation>
    </message>
    <message>
        <source>プロパティ名 (required, allowed, max-consecutive, minlength, maxlength) が必要です</source>
        <translation>expected a property name (required, allowed, max-consecutive, minlength, maxlength)</translation>
    </message>
    <message>
        <source>「%1」というプロパティはありません</source>
        <translation>unknown property &apos;%1&apos;</translation>
    </message>
    <message>
        <source>「%1」の後に「:」が必要です</source>
        <translation>expected &apos;:&apos; after &apos;%1&apos;</translation>
    </message>
    <message>
        <source>文字クラス (upper, lower, digit, special, ascii-printable, unicode または [...]) が必要です</source>
        <translation>expected a character class (upper, lower, digit, special, ascii-printable, unicode or [...])</translation>
    </message>
    <message>
        <source>「%1」という文字クラスはありません</source>
        <translation>unknown character class &apos;%1&apos;</translation>
    </message>
    <message>
        <source>文字クラスを閉じる「]」が必要です</source>
        <translation>expected &apos;]&apos; to close the character class</translation>
    </message>
    <message>
        <source>「[]」の中に文字が必要です</source>
        <translation>expected a character inside &apos;[]&apos;</translation>
    </message>
    <message>
        <source>「-」は文字クラスの先頭にしか置けません</source>
        <translation>a &apos;-&apos; may only stand first in a character class</translation>
    </message>
    <message>
        <source>数が必要です</source>
        <translation>expected a whole number</translation>
    </message>
    <message>
        <source>文字クラスの後に「,」か「;」が必要です</source>
        <translation>expected &apos;,&apos; or &apos;;&apos; after a character class</translation>
    </message>
    <message>
        <source>数の後に「;」が必要です</source>
        <translation>expected &apos;;&apos; after the number</translation>
    </message>
    <message>
        <source>max-consecutive が 0 では、どの文字も使えません</source>
        <translation>max-consecutive: 0 allows no character at all</translation>
    </message>
    <message>
        <source>minlength %1 が、作れる最長の %2 文字を超えています</source>
        <translation>minlength %1 is above %2, the longest password Sorvat makes</translation>
    </message>
    <message>
        <source>minlength %1 が maxlength %2 を超えています</source>
        <translation>minlength %1 is above maxlength %2</translation>
    </message>
    <message>
        <source>maxlength が 0 では、パスワードを作れません</source>
        <translation>maxlength: 0 allows no password</translation>
    </message>
    <message>
        <source>%1 個の required にそれぞれ 1 文字が要りますが、maxlength は %2 です</source>
        <translation>%1 required rules need a character each, but maxlength is %2</translation>
    </message>
    <message>
        <source>使える文字は「%1」だけで続けて %2 文字までですが、%3 文字要ります</source>
        <translation>only &apos;%1&apos; can be used, at most %2 in a row, but a password needs %3</translation>
    </message>
    <message>
        <source>使える文字がありません</source>
        <translation>no character can be used</translation>
    </message>
    <message>
        <source>%1 文字目: %2</source>
        <translation>Position %1: %2</translation>
    </message>
    <message>
        <source>この規則は満たせません: %1</source>
        <translation>These rules cannot be met: %1</translation>
    </message>
    <message>
        <source>数 %1 が大きすぎます</source>
        <translation>the number %1 is too large</translation>
    </message>
    <message>
        <source>%1 番目の required の文字クラスに、Sorvat が使える文字 (ASCII の印字可能文字) がありません</source>
        <translation>required rule %1 holds no character Sorvat can use (ASCII printable characters only)</translation>
    </message>
    <message>
        <source>空白だけの required には前後に 1 文字ずつ要りますが、maxlength は %1 です</source>
        <translation>a required rule of a space alone needs a character on either side, but maxlength is %1</translation>
    </message>
    <message>
        <source>使える文字が空白だけですが、パスワードの最初と最後には空白を置きません</source>
        <translation>only a space can be used, and a password neither starts nor ends with one</translation>
    </message>
</context>
<context>
    <name>SymbolNames</name>
    <message>
        <source>感嘆符</source>
        <translation>exclamation mark</translation>
    </message>
    <message>
        <source>二重引用符</source>
        <translation>double quote</translation>
    </message>
    <message>
        <source>番号記号</source>
        <translation>number sign</translation>
    </message>
    <message>
        <source>ドル記号</source>
        <translation>dollar sign</translation>
    </message>
    <message>
        <source>パーセント記号</source>
        <translation>percent sign</translation>
    </message>
    <message>
        <source>アンパサンド</source>
        <translation>ampersand</translation>
    </message>
    <message>
        <source>アポストロフィ</source>
        <translation>apostrophe</translation>
    </message>
    <message>
        <source>左丸括弧</source>
        <translation>left parenthesis</translation>
    </message>
    <message>
        <source>右丸括弧</source>
        <translation>right parenthesis</translation>
    </message>
    <message>
        <source>等号</source>
        <translation>equals sign</translation>
    </message>
    <message>
        <source>キャレット</source>
        <translation>caret</translation>
    </message>
    <message>
        <source>チルダ</source>
        <translation>tilde</translation>
    </message>
    <message>
        <source>バックスラッシュ</source>
        <translation>backslash</translation>
    </message>
    <message>
        <source>縦線</source>
        <translation>vertical bar</translation>
    </message>
    <message>
        <source>アットマーク</source>
        <translation>at sign</translation>
    </message>
    <message>
        <source>バッククォート</source>
        <translation>grave accent</translation>
    </message>
    <message>
        <source>左角括弧</source>
        <translation>left square bracket</translation>
    </message>
    <message>
        <source>右角括弧</source>
        <translation>right square bracket</translation>
    </message>
    <message>
        <source>左波括弧</source>
        <translation>left curly bracket</translation>
    </message>
    <message>
        <source>右波括弧</source>
        <translation>right curly bracket</translation>
    </message>
    <message>
        <source>セミコロン</source>
        <translation>semicolon</translation>
    </message>
    <message>
        <source>コロン</source>
        <translation>colon</translation>
    </message>
    <message>
        <source>小なり記号</source>
        <translation>less-than sign</translation>
    </message>
    <message>
        <source>大なり記号</source>
        <translation>greater-than sign</translation>
    </message>
    <message>
        <source>疑問符</source>
        <translation>question mark</translation>
    </message>
    <message>
        <source>スラッシュ</source>
        <translation>slash</translation>
    </message>
    <message>
        <source>アスタリスク</source>
        <translation>asterisk</translation>
    </message>
    <message>
        <source>ハイフン</source>
        <translation>hyphen</translation>
    </message>
    <message>
        <source>プラス記号</source>
        <translation>plus sign</translation>
    </message>
    <message>
        <source>ピリオド</source>
        <translation>period</translation>
    </message>
    <message>
        <source>カンマ</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>アンダースコア</source>
        <translation>underscore</translation>
    </message>
    <message>
        <source>スペース</source>
        <translation>space</translation>
    </message>
</context>
<context>
    <name>TMRUDs</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source> は存在しません。</source>
        <translation> does not exist.</translation>
    </message>
</context>
<context>
    <name>TNValEdit</name>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>TSecretPanel</name>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>生成</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>TStrengthBar</name>
    <message>
        <source>パスワードの強度</source>
        <translation>Password strength</translation>
    </message>
    <message>
        <source>弱い</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>ふつう</source>
        <translation>fair</translation>
    </message>
    <message>
        <source>強い</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>とても強い</source>
        <translation>very strong</translation>
    </message>
    <message>
        <source>計算中...</source>
        <translation>working it out...</translation>
    </message>
    <message>
        <source>0 ビット · %1</source>
        <translation>0 bits · %1</translation>
    </message>
    <message>
        <source>約 %1 ビット以上 · %2</source>
        <translation>at least %1 bits · %2</translation>
    </message>
    <message>
        <source>強度: %1</source>
        <translation>Strength: %1</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>Version Information</translation>
    </message>
    <message>
        <source>2026年12月15日 更新</source>
        <translation>Updated 15 Dec 2026</translation>
    </message>
    <message>
        <source>Home Page：</source>
        <translation>Home Page:</translation>
    </message>
    <message>
        <source>E-Mail：</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ﾚｼﾞｽﾄﾘの掃除</source>
        <translation>Clean Registry</translation>
    </message>
    <message>
        <source>ホームページを開きます</source>
        <translation>Opens the home page</translation>
    </message>
    <message>
        <source>メールを書きます</source>
        <translation>Writes an e-mail</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>レジストリに書き込まれているSorvatの情報を削除します。<byte value="xd"/>
よろしいですか？</source>
        <translation>Sorvat&apos;s information written to the registry will be deleted.<byte value="xd"/>
Is that all right?</translation>
    </message>
    <message>
        <source>Sorvat の情報（%1）を削除します。
Sorvat 自身の設定ファイル（%2）は削除しません。</source>
        <translation>Deletes Sorvat&apos;s information (%1).
Sorvat&apos;s own preferences file (%2) is not deleted.</translation>
    </message>
    <message>
        <source>ライセンス</source>
        <translation>Licences</translation>
    </message>
</context>
<context>
    <name>TfrmFileOut</name>
    <message>
        <source>ファイル出力</source>
        <translation>File Output</translation>
    </message>
    <message>
        <source>ファイル名(&amp;F)：</source>
        <translation>&amp;File name:</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>個数(&amp;L)：</source>
        <translation>&amp;Count:</translation>
    </message>
    <message>
        <source>改行コード(&amp;R)：</source>
        <translation>Line end&amp;ing:</translation>
    </message>
    <message>
        <source>生成</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CR + LF (Windows)</source>
        <translation>CR + LF (Windows)</translation>
    </message>
    <message>
        <source>CRのみ (Macintosh)</source>
        <translation>CR only (Macintosh)</translation>
    </message>
    <message>
        <source>LFのみ (UNIX)</source>
        <translation>LF only (UNIX)</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>出力する個数</source>
        <translation>Number of passwords</translation>
    </message>
    <message>
        <source>改行コード</source>
        <translation>Line ending</translation>
    </message>
    <message>
        <source>パスワード格納先ファイルの指定</source>
        <translation>Choose the File to Store the Passwords In</translation>
    </message>
    <message>
        <source>テキストファイル(*.TXT)|*.txt|すべてのファイル(*.*)|*.*</source>
        <translation>Text files(*.TXT)|*.txt|All files(*.*)|*.*</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source> は既に存在します。<byte value="xd"/>
上書きしますか？</source>
        <translation> already exists.<byte value="xd"/>
Overwrite it?</translation>
    </message>
    <message>
        <source>ファイル出力 - ファイル名を入力してください</source>
        <translation>File Output - Please enter a file name</translation>
    </message>
    <message>
        <source>ファイル出力 - 個数は１以上の数字を入力してください</source>
        <translation>File Output - Please enter a count of 1 or more</translation>
    </message>
    <message>
        <source>ハッシュ(&amp;H)：</source>
        <translation>&amp;Hash:</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>パスワードのハッシュ</source>
        <translation>Password hash</translation>
    </message>
</context>
<context>
    <name>TfrmLicences</name>
    <message>
        <source>ライセンス</source>
        <translation>Licences</translation>
    </message>
    <message>
        <source>ライセンスの文面</source>
        <translation>Licence texts</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>パスワード(&amp;P)：</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>生成</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>文字数</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>固定長</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>可変長</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>ch.</translation>
    </message>
    <message>
        <source>使用文字種の制限</source>
        <translation>Kinds of characters</translation>
    </message>
    <message>
        <source>アルファベット</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source>大文字</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>小文字</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>両方</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>記号</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>条件</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>必要</source>
        <translation>Need</translation>
    </message>
    <message>
        <source>記号の制限</source>
        <translation>Symbols allowed</translation>
    </message>
    <message>
        <source>その他の条件</source>
        <translation>Other rules</translation>
    </message>
    <message>
        <source>１文字目は必ずアルファベット</source>
        <translation>Start with a letter</translation>
    </message>
    <message>
        <source>同じ文字が続けて出現するのを禁止</source>
        <translation>No character twice in a row</translation>
    </message>
    <message>
        <source>次の文字は使用禁止</source>
        <translation>Never use these:</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source> は変更されています。保存しますか？</source>
        <translation> has been changed. Save it?</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Sorvat設定ファイル(*.SvT)|*.SvT</source>
        <translation>Sorvat settings files(*.SvT)|*.SvT</translation>
    </message>
    <message>
        <source>Sorvat設定ファイル(*.SvT)|*.SvT|すべてのファイル(*.*)|*.*</source>
        <translation>Sorvat settings files(*.SvT)|*.SvT|All files(*.*)|*.*</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>アルファベットが必要</source>
        <translation>Letters required</translation>
    </message>
    <message>
        <source>数字が必要</source>
        <translation>Digits required</translation>
    </message>
    <message>
        <source>記号が必要</source>
        <translation>Symbols required</translation>
    </message>
    <message>
        <source>固定長の文字数</source>
        <translation>Fixed length</translation>
    </message>
    <message>
        <source>範囲の下限</source>
        <translation>Lower limit of the length range</translation>
    </message>
    <message>
        <source>範囲の上限</source>
        <translation>Upper limit of the length range</translation>
    </message>
    <message>
        <source>使用禁止の文字</source>
        <translation>Forbidden characters</translation>
    </message>
    <message>
        <source>記号のオンとオフを入れ替え</source>
        <translation>Swap symbols on and off</translation>
    </message>
</context>
<context>
    <name>TfrmPassphrase</name>
    <message>
        <source>パスフレーズの生成</source>
        <translation>Generate a Passphrase</translation>
    </message>
    <message>
        <source>単語の数(&amp;W)：</source>
        <translation>&amp;Words:</translation>
    </message>
    <message>
        <source>区切り(&amp;S)：</source>
        <translation>&amp;Separator:</translation>
    </message>
    <message>
        <source>文字(&amp;C)：</source>
        <translation>&amp;Case:</translation>
    </message>
    <message>
        <source>どれか 1 語の後に数字を付ける(&amp;N)</source>
        <translation>Add a &amp;digit after one of the words</translation>
    </message>
    <message>
        <source>単語リスト：</source>
        <translation>Word list:</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>すべて小文字 (abc)</source>
        <translation>lower case (abc)</translation>
    </message>
    <message>
        <source>先頭だけ大文字 (Abc)</source>
        <translation>Title Case (Abc)</translation>
    </message>
    <message>
        <source>すべて大文字 (ABC)</source>
        <translation>UPPER CASE (ABC)</translation>
    </message>
    <message>
        <source>単語の数</source>
        <translation>Number of words</translation>
    </message>
    <message>
        <source>単語の区切り</source>
        <translation>Word separator</translation>
    </message>
    <message>
        <source>単語の文字</source>
        <translation>Letter case of the words</translation>
    </message>
    <message>
        <source>単語リストのファイル</source>
        <translation>Word list file</translation>
    </message>
    <message>
        <source>単語リストを選ぶ</source>
        <translation>Choose a word list file</translation>
    </message>
    <message>
        <source>パスフレーズの設定の誤り</source>
        <translation>Passphrase settings error</translation>
    </message>
    <message>
        <source>パスフレーズ</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>単語リスト %1 が見つかりません。内蔵の単語リストを使います。</source>
        <translation>The word list %1 cannot be found. The built-in word list is used instead.</translation>
    </message>
    <message>
        <source>単語リストの選択</source>
        <translation>Choose a Word List</translation>
    </message>
    <message>
        <source>%L1 語から選びます</source>
        <translation>Drawing from %L1 words</translation>
    </message>
    <message>
        <source>テキストファイル(*.TXT)|*.txt|すべてのファイル(*.*)|*.*</source>
        <translation>Text files(*.TXT)|*.txt|All files(*.*)|*.*</translation>
    </message>
    <message>
        <source>数字を付ける</source>
        <translation>Add a digit</translation>
    </message>
    <message>
        <source>内蔵の単語リスト</source>
        <translation>Built-in word list</translation>
    </message>
    <message>
        <source>ファイルの単語リスト</source>
        <translation>Word list from a file</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>単語を準備しています...</source>
        <translation>Preparing the words...</translation>
    </message>
    <message>
        <source>内蔵(&amp;B)</source>
        <translation>&amp;Built-in</translation>
    </message>
    <message>
        <source>英語 (EFF)</source>
        <translation>English (EFF)</translation>
    </message>
    <message>
        <source>日本語 (ローマ字)</source>
        <translation>Japanese (romaji)</translation>
    </message>
    <message>
        <source>内蔵の単語リストの言語</source>
        <translation>Language of the built-in word list</translation>
    </message>
    <message>
        <source>パスフレーズのかな</source>
        <translation>Passphrase in kana</translation>
    </message>
</context>
<context>
    <name>TfrmSiteRules</name>
    <message>
        <source>サイトの規則で生成</source>
        <translation>Generate for a Site</translation>
    </message>
    <message>
        <source>ドメイン(&amp;D)：</source>
        <translation>&amp;Domain:</translation>
    </message>
    <message>
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message>
        <source>規則(&amp;R)：</source>
        <translation>&amp;Rules:</translation>
    </message>
    <message>
        <source>長さ(&amp;L)：</source>
        <translation>&amp;Length:</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ドメイン</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>パスワードの規則</source>
        <translation>Password rules</translation>
    </message>
    <message>
        <source>規則の誤り</source>
        <translation>Fault in the rules</translation>
    </message>
    <message>
        <source>パスワードの長さ</source>
        <translation>Password length</translation>
    </message>
    <message>
        <source>%1 の規則は登録されていません</source>
        <translation>No rules are known for %1</translation>
    </message>
    <message>
        <source>%1 の規則</source>
        <translation>Rules of %1</translation>
    </message>
    <message>
        <source>%1 文字</source>
        <translation>%1 characters</translation>
    </message>
    <message>
        <source>%1～%2 文字</source>
        <translation>%1 to %2 characters</translation>
    </message>
</context>
</TS>
