# Checks of the LaTeX export with pdflatex (see check_latex_pdf.py).
