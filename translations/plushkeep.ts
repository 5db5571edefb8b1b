<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>app</name>
    <message>
        <source>Keeps a plush-toy collection in the file beanie.ty of DIR (default: the working directory).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The directory that holds the collection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--prefer goes with --merge, as mine or theirs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 goes with %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plushkeep %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one directory can be given, not %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give one of %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plushkeep: %1
Try &apos;plushkeep --help&apos; for more information.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plushkeep: this needs the window&apos;s toolkit.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --export-pdf: print in the low-ink scheme, not the screen&apos;s colours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --export-csv or --export-pdf: the want list, the toys not got.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --export-csv or --export-copies-csv: begin with UTF-8&apos;s byte-order mark, for spreadsheets that guess the encoding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --import or --update-prices: report what would change and write nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --export-inventory: tell where each copy is kept, and its note.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --merge: decide every conflict for mine or theirs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plushkeep: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 columns, more than the %3 an import reads; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no collection (%1) in &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The birthdays in &quot;%1&quot; could be day first or month first (3/4/1996 is March 4 or April 3); nothing was written. Write them as 1996-03-04, or with a day above 12 in the column.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection&apos;s details cannot be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was imported: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would be: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amounts were read with dots between thousands and a decimal comma.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be moved to &quot;%2&quot;: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is kept in &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no details to merge: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection&apos;s details cannot be written: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>they are read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merged against %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was merged: decide the conflicts with --prefer mine or --prefer theirs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was merged: &quot;%1&quot; could not be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will not merge the collection&apos;s own file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no collection to merge: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not merged: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value history in &quot;%1&quot; was merged.
%2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; nothing was merged, and it is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was merged: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print what changed since BACKUP (a file, or the date YYYY-MM-DD of a daily backup) and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--changes-since needs a BACKUP to compare with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no backup to compare with: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the photos whose file is missing or changed (&quot;missing: FILE&quot;, &quot;changed: FILE&quot;) and end; the status is 4 when there is any.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The export needs a FILE to write.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the printed checklist as a PDF to FILE and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the insurance inventory (every owned copy with its first photo, what was paid and what it is worth) to the PDF file FILE and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the copies for sale or trade to FILE (CSV when it ends in .csv, else PDF) and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the collection&apos;s copies as CSV to FILE (&quot;-&quot; for standard output) and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the toys as CSV to FILE (- for standard output) and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the value history (beanie-history.csv) to standard output and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value history could not be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the collection&apos;s summary (got, complete, paid, worth, cost to complete) and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import needs the FILE to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge FILE, a sync tool&apos;s conflict copy of the collection (or of its details or value history), into it against their common backup, report, and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--merge needs the FILE to merge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring the spreadsheet FILE (CSV or tab-separated text) into the collection, report what changed, and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the market prices from the price list FILE, report them, and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plushkeep: the window cannot be shown: %1.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>colours</name>
    <message>
        <source>Color Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>details</name>
    <message>
        <source>&amp;Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Con&amp;dition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hang tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tush tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag &amp;protector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Variation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As&amp;king $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;ote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K&amp;ind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Da&amp;y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;mount $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fees $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shippin&amp;g $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>So&amp;urce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type an amount such as 12.50, or leave it empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type the tag&apos;s generation (0 for no tag), or leave it empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>choose one of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>choose yes or no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type the day as YYYY-MM-DD, such as 2026-12-20, or leave it empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no %1 tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the copies have not been read yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies cannot be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies cannot be shown: %1.

The checklist works as before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies in &quot;%1&quot; were saved by a later version of Plushkeep. They are shown here, and cannot be changed until you use that version again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies cannot be shown: &quot;%1&quot; cannot be read (%2).

The checklist works as before; the copies stay as they are until the file can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged and could not be moved aside: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged (%2), and it could not be moved aside: %3.

The checklist works as before; the copies cannot be changed until the file is moved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged (%2). It was moved aside as &quot;%3&quot;, and the checklist works as before; the next copy you add starts a new file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These copies were saved by a later version of Plushkeep: they cannot be changed here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be written: the copies are shown, and cannot be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change of the copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was changed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies could not be changed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toy %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>market price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 without %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For sale or trade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain on sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a price paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>both prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hang tag %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added copy: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added copy: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold: %1 copy %2 for %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold: %1 copy %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hang tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tush tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tag protector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>asking price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edited copy: %1 copy %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted copy: %1 copy %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added photo: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed photo: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection&apos;s details in &quot;%1&quot; cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies cannot be exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The inventory cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sale list cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; cannot be read (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refused: photo %1 names no photo file (&quot;%2&quot;, &quot;%3&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no common backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its details cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no store of details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3 → %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2 mine %3, theirs %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>conflict: %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick %1 as got?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untick %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short: %1 of %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is open in another program, or was left mid-change by one; close it, or open it once with sqlite3, then come back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is too large to be the collection&apos;s details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a file of Plushkeep&apos;s details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds triggers or views, which Plushkeep&apos;s details never have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was made by a later version of Plushkeep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its tables are not those of Plushkeep&apos;s details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be brought up to this version&apos;s format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the step from version %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the details as they were could not be kept in &quot;%1&quot; before they are written in this version&apos;s format (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is being changed by another program; nothing was written, try again in a moment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open in another program, or was left mid-change by one; close it, or open it once with sqlite3, then come back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the details could not be packed to be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the details could not be made into a file to write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the details were made by a later version of Plushkeep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the details could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the details could not be changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the details&apos; change could not be made: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no such copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no such entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the photo names no photo file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no such photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a photo names no photo file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no price column (Price, Market, Market price, Value or Worth).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Market Prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row %1: %2 is not unticked: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 copy is owned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 copies are owned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toy %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the copies cannot be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>they are read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the copies cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, and the copies it had added could not be taken out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than 64 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its row names no photo file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its file is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link is in the place of its folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file is in the place of its folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link is in the place of its file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Party</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>exchange</name>
    <message>
        <source>There is no collection in &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will not write the export over the collection &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will not write the export over the collection&apos;s own file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The export could not be written to standard output: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no program is reading from &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2.%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The file that was there was kept as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be drawn for &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rows %1 and %2 give %3 two %4: %5 and %6; the first is kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not used)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row %1, %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is longer than %2 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has characters the collection&apos;s file cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a style number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a birthday the collection can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither yes nor no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> toys updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> market prices changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> toy updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> market price changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rows %1 and %2 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rows %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 toy updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 toys updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 copy added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 copies added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> not matched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> named a toy of each series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 cell not used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cells not used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, more than a spreadsheet of the toys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a spreadsheet saved as text (CSV or tab-separated)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be imported: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poem</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>images</name>
    <message>
        <source>the picture is damaged (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too large to preview (%1 × %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HEIC pictures cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a picture Plushkeep can read (JPEG, PNG, WebP or HEIC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its segments are broken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no picture data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its header is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than 64 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link to another place; nothing was written through it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its row names no photo file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>store</name>
    <message>
        <source>&quot;%1&quot; is a link to another place; nothing was written through it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder; nothing was written into it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the collection is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toy %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toy %1 could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, and what was written could not all be put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retired got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost to complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 without a price)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an ordinary file, so it holds no collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes long, far more than any collection (a whole one is %3 bytes), so it is no collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no record, so it is no collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no copy of a collection: record %2 holds no toy&apos;s marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 toy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 toys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> no longer got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>market value of the toys got, now less then, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paid %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toy %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No longer got: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retired: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No longer retired: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid $: %1 %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market $: %1 %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>style number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edited: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colours changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name is not allowed for a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not open for records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file ended before the record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no value history that can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has lines that cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this run&apos;s collection could not be kept first: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 This run&apos;s collection is kept in &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no collection is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the collection could not be kept first: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the details could not be kept first: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; says a step was cut short, but it cannot be read, so nothing was put back: the collection is as that step left it.%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> It is kept as &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 of %2 was cut short, but the copies it kept of the collection before it cannot be read (%3), so nothing was put back: the collection is as the step left it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 of %2 was cut short, and the collection could not be put back as it was before it: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a character device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a block device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; held only %2 bytes, too few for one record, so it was no collection Plushkeep can open. It was kept as &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link to &quot;%2&quot;, which does not exist, so Plushkeep will not make a collection there.

Put the file it points to back, or remove the link to start a new collection here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not an ordinary file, so Plushkeep will not keep its collection in it.

Move it away, or start Plushkeep in another directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes long (%3 MiB), far more than any collection (a whole one is %4 bytes), so Plushkeep will not open it. Nothing was written.

It may be another file saved under this name: move it away, or start Plushkeep in another directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another copy of Plushkeep is already open on the collection in &quot;%1&quot;.

Use that copy, or close it and start again. This copy ends without changing anything.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection in &quot;%1&quot; could not be locked for this copy of Plushkeep: %2.

Nothing was changed. Plushkeep keeps one copy at a time on a collection by locking &quot;%3&quot;; move the collection to a disk that allows it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file &quot;%1&quot; could not be opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no collection in &quot;%1&quot;, and a new one cannot be made there: the folder is read-only for you (%2).

Start Plushkeep in a folder you can write to, or name one on the command line: plushkeep DIR.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds only %2 bytes, too few for one record, and it could not be moved aside to &quot;%3&quot;: %4.

Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue could not be written to &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was left as it was; the next start writes the catalogue again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No collection was made; the next start writes the catalogue again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new collection was made from the catalogue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection saved in &quot;%1&quot; could not be copied to &quot;%2&quot;: %3.

It was kept as it is; a new collection was made from the catalogue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The missing toys could not be added to &quot;%1&quot;: %2.

It was left as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The missing toys were added. The bytes after the last whole record of &quot;%1&quot; were not part of any record; the file as it was, with them, was kept as &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record %1 could not be read from &quot;%2&quot;: %3.

It is shown empty, and nothing of the pane is saved to it until it can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record %1 could not be saved to &quot;%2&quot;: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was cut short by another program while Plushkeep was running: it holds %2 of its %3 records. It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was removed while Plushkeep was running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was replaced by another program while Plushkeep was running; the file now there was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection as this copy of Plushkeep has it, with every change of this run, was saved to &quot;%1&quot;. Copy it over &quot;%2&quot; to go on with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection as this copy of Plushkeep has it could not be saved: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today&apos;s backup of the collection could not be made in &quot;%1&quot;: %2.

Plushkeep goes on; your collection itself is not touched by this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today&apos;s backup of the collection was not made: &quot;%1&quot; is %2, and Plushkeep keeps its backups only in a folder of its own beside the collection. Nothing was written or removed through it.

Move it away to have daily backups again; your collection itself is not touched by this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link to another place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today&apos;s backup of the collection&apos;s details (its copies) could not be made in &quot;%1&quot;: %2.

The backup of its checklist was made; your collection itself is not touched by this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value history &quot;%1&quot; held lines Plushkeep cannot read. It was kept as &quot;%2&quot;, and a new one was written with the %3 days that could be read and today&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value history &quot;%1&quot; could not be read: %2. It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value history &quot;%1&quot; holds lines Plushkeep cannot read, and it could not be kept aside as &quot;%2&quot;: %3. It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today&apos;s row of the value history could not be written to &quot;%1&quot;: %2.

The collection itself is not touched by this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection could not be tidied up at exit: &quot;%1&quot;: %2.

It holds every record saved so far.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new copy of &quot;%1&quot; holds every record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was left as it was; it holds every record saved so far.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection could not be rewritten at exit: &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That filename is illegal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open your file for that type of access.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That file is already open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file has a nonstandard end-of-file marker,or an attempt was made to read beyond the end-of-file marker.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That device appears to be unavailable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is not ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That path doesn&apos;t exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no collection in &quot;%1&quot; yet, but an earlier run of Plushkeep saved one in &quot;%2&quot;.

Open the collection saved in &quot;%2&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds %2 of the %3 records of a whole collection, so the toys from number %4 on show no names and nothing of them is kept.

Add the missing toys from the catalogue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untick %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 of %2 was cut short; the collection is as it was before it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>sync</name>
    <message>
        <source>no price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 → %4 (%5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (mine took it back)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (theirs took it back)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no common backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the backup of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (or of %1, where they differ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is cut short: %2 of %3 records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toy %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection is open on %1 since %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <source>Changes Since Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep changes since backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing changed since the backup of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Since the backup of %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (continued)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toys missing: %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost to complete: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 without a price)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: want list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (No. %2), copy %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection “%1”, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bought</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insurance Inventory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale and Trade List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep insurance inventory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep sale and trade list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies and Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add E&amp;ntry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YYYY-MM-DD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toy %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no copies yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: 1 copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The credits entry has no copies.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Copy of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Copy of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Copy of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not saved: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>137 matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find a toy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find a toy by its name, animal or style number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of what you typed for %1 could not be read, so it was not saved:

%2

Those fields keep what they held before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave without saving %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was changed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies could not be written back, so that change was left out of Undo and Redo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep Help text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll the help up and down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll the help sideways</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No history yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dollars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toys got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market value ($)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid ($)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value history chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From %1 to %2: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>market value %1, %2 toys got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as P&amp;DF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep value history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Spreadsheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>semicolons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2 rows after its header, %3, separated by %4. Choose what each column holds:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 more columns not shown, and not used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What &quot;%1&quot; holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amounts are read with dots between thousands and a decimal comma.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The birthdays could be day first or month first, and are left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more cells not used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing is not available: %1.%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

&quot;File&quot; → &quot;Save as PDF…&quot; saves the same pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The photo cannot be shown: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plushkeep: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plushkeep: &quot;%1&quot; is no directory that can be used.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beanie Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got It!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a date like 12/19/95</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a price like 12.50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether you have %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether %1 is retired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, not got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, retired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poem text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll the poem up and down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll the poem sideways</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beanie Collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teenie Collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Beanie Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birth&amp;day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Animal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St&amp;yle #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;oem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pa&amp;id $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Market $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Got It!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;tired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sho&amp;w Retired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize &amp;Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;revious</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beanie got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teenie got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retired got</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Market value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost to complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no daily backup of this collection yet in &quot;%1&quot;.

Plushkeep makes one at the first start of each day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show what changed since the backup of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup of %1 cannot be compared with: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies backed up on %1 cannot be compared with: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Want List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep want list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print with your current colors scheme ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current or Default?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing to Default Color scheme (Less Ink on color printers).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing Color, Continue Printing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Want List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include locations and notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;Want List…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Want &amp;List…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export C&amp;opies…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insurance In&amp;ventory…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sale and Trade List…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Spreadsheet…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update Market Prices…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Retired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value &amp;History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;opies and Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Changes Since Backup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize &amp;Colors…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep &amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Plushkeep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plushkeep %1

Keeps a plush-toy collection: a checklist of the whole catalogue, what you have, what you paid and what each toy is worth.

Copyright (c) 2026 the Plushkeep authors.
Free software under the MIT licence.

Made by Tarnwick. The icon and the picture are the Plushkeep authors&apos; own work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Plushkeep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge the changes from %1?

A sync tool kept it from another computer (&quot;theirs&quot;; this computer&apos;s is &quot;mine&quot;). It is merged against %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… and %1 more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be merged: %2, so it is no whole collection (a sync tool may still be bringing it). Nothing was written, and it is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 looks like a copy of the collection that a sync tool kept, but it holds no collection to merge: %2. It is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the collection as this run opened it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program (a sync tool?) has put another file in place of %1 while it was open here, but it cannot be merged: %2. It is left as it is, and this run&apos;s collection is kept in a file of its own at its next change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program (a sync tool?) has put another copy of the collection in place of %1 while it was open here.

Merge the changes from it with this run&apos;s (&quot;theirs&quot; are the file&apos;s now there; &quot;mine&quot; this run&apos;s)? They are merged against %2; Undo and Redo begin again with the merge. No keeps this run&apos;s collection in a file of its own, as the file now there is left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was merged: the file now in place of %1 could not be kept in &quot;%2&quot; first: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was merged: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes were merged into %1. The file as it came is kept as &quot;%2&quot;, and this run&apos;s collection as it was as &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: mine %2, theirs %3%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (mine took it back)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (theirs took it back)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was merged: %1. %2 is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Changed on one side only, and taken from it:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Taken back on one computer after both had it (either backup could be the base, so these are asked next too):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Changed on both computers, asked next: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

It holds nothing that this collection does not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mine: keep this computer&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theirs: take the values from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed on both computers:

%2

Which does the collection keep?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was merged. %1 is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes were merged, but %1 could not be moved to &quot;%2&quot;: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes from %1 were merged. The copy is kept in &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value history in %1, which a sync tool kept, could not be merged: %2. It is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be merged: the collection&apos;s details cannot be written%2. It is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 looks like a copy of the collection&apos;s details that a sync tool kept, but it holds no details to merge: %2. It is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was merged: &quot;%1&quot; could not be written: %2. %3 is left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spreadsheets saved as text (*.csv *.tsv *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was imported: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month first (3/4/1996 is March 4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day first (3/4/1996 is April 3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The birthdays in &quot;%1&quot; could be written either way. They are:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neither: leave those rows out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of a toy in each series. In &quot;%2&quot; it is:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would be: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Market Prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; changes no market price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1 market %2?

%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos of the toy itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert adds a photo, Delete removes the one chosen, Enter opens it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Photo…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The photo could not be changed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The photo &quot;%1&quot; could not be added: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Photo of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pasted picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png *.webp *.heic *.heif *.JPG *.JPEG *.PNG *.WEBP *.HEIC *.HEIF);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Photo of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Photo of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
