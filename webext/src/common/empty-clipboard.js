// Empties the clipboard from an extension document that may write to it (the clipboardWrite permission): a copy
// command whose data is set to nothing. Needs no focus and no user gesture, unlike navigator.clipboard.
export function emptyClipboard(doc = document) {
    const onCopy = (event) => {
        event.clipboardData.setData('text/plain', '');
        event.preventDefault();
    };
    doc.addEventListener('copy', onCopy);
    try {
        return doc.execCommand('copy');
    } finally {
        doc.removeEventListener('copy', onCopy);
    }
}
