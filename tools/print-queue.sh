# Starts the CUPS spooler when it is not running and adds the PDF queue the print tests use.
HAKORUNE_PDF_QUEUE=${HAKORUNE_PDF_QUEUE:-HakorunePDF}

ensure_print_queue() {
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
        /usr/sbin/cupsd || die "could not start cupsd"
        for _ in $(seq 50); do
            lpstat -r 2>/dev/null | grep -q 'is running' && break
            sleep 0.2
        done
        lpstat -r 2>/dev/null | grep -q 'is running' || die "cupsd did not come up"
    fi
    if ! lpstat -p "$HAKORUNE_PDF_QUEUE" >/dev/null 2>&1; then
        lpadmin -p "$HAKORUNE_PDF_QUEUE" -E -v cups-pdf:/ \
            -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4 ||
            die "could not add the print queue $HAKORUNE_PDF_QUEUE"
    fi
}
