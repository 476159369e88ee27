# Option names of a program's help or manual page, one per line, sorted: the names at the head of the lines that
# begin with a dash after a small indent ("  -n, --count N" gives -n and --count).
OptionNames() {
    grep -E '^ {1,8}-' |
        sed -E 's/^ +((-[A-Za-z0-9], )?--?[A-Za-z0-9][A-Za-z0-9-]*).*/\1/' |
        tr ',' '\n' | tr -d ' ' | LC_ALL=C sort -u
}

# The options that `PROGRAM --help` lists.
HelpOptions() {
    "$1" --help | OptionNames
}
